#pragma once
// How the program looks and speaks on any Linux desktop, set once when it
// starts; the test programs set it the same way, so that what they measure
// (texts fitting their boxes, Qt's own texts) is what the users see.
//  - The application font. The windows' sizes were drawn for the original
//    platform's 8-point sans serif, some 11 pixels tall at 96 dots an inch;
//    Liberation Sans (package fonts-liberation), metric-compatible with the
//    sans serif of that platform, at the same 11 pixels holds the same texts
//    in the same widths. The size is given in points computed from the
//    screen's dots an inch, so that it is 11 pixels on any screen and the
//    windows that scale it (titles) still can.
//  - Qt's own texts (the file dialog, the print preview, the buttons of the
//    message boxes) in Spanish: the translations qtbase_es.qm of
//    qt6-translations-l10n, and Spanish (Bolivia) as the default locale of
//    Qt's own texts and dates (month names in the date pickers), whatever
//    the machine's locale. The program's regional check reads the process
//    locale itself (QLocale::system(), ConfiguracionRegional.h), which this
//    does not change.
//  - The program's own icon on every window.

#include <QFont>
#include <QString>

namespace plataforma {

// The font family and its height in pixels.
extern const QString kFamiliaLetra;
constexpr int kPixelesLetra = 11;

// The application font as described above, for the screen in use.
QFont LetraAplicacion();

// Sets the font, the Spanish translations and default locale, and the
// icon on the running application. Returns false when Qt's Spanish
// translations could not be loaded (the reason goes to the log; the
// program goes on with Qt's English texts).
bool PrepararAplicacion();

// Whether PrepararAplicacion loaded Qt's Spanish translations.
bool TraduccionesQtCargadas();

// The resource path of the program's icon.
extern const QString kRutaIcono;

}  // namespace plataforma
