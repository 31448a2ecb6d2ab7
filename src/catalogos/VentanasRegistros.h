#pragma once
// Registers the register windows of people, parties and diagnoses under the
// keys by which their pick lists open them (AbrirRegistroLista).
void RegistrarVentanasRegistros();
