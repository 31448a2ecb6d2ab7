#pragma once
// What the start-up dialogue asks of the daily sending window (key
// "AdmHerEnv"), which it opens through the window registry: the sending of
// the last movement day without asking.

class ReceptorEnvioAutomatico {
 public:
  virtual ~ReceptorEnvioAutomatico() = default;
  virtual void EnvioAutomatico() = 0;
};
