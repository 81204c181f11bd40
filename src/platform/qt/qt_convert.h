#pragma once

#include "core/control.h"
#include "core/system_colours.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImageReader>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace bd {

// The model holds the exam product's code page; Qt wants Unicode.
QString toQt(std::string_view cp1252);
std::string fromQt(const QString &text);
// Paths are the file system's own names (UTF-8 here), never the code page.
QString pathToQt(std::string_view path);
std::string pathFromQt(const QString &path);

// A file dialog's filter in the classic form ("JPEG (*.jpg)|*.jpg|GIF (*.gif)|*.gif") as Qt
// writes it ("JPEG (*.jpg) (*.jpg);;GIF (*.gif) (*.gif)"); an empty one offers every file.
QString qtFileFilter(std::string_view classic);

int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// A colour value of the model: red + 256 * green + 65536 * blue, or a system colour whose low
// byte indexes a palette: the desktop's (the designer's own windows follow it) or the classic
// light one.
QColor toQColor(int32_t color, SystemColourSource source = SystemColourSource::Desktop);
// The classic light palette by system colour index; black for an index it does not have.
QColor classicSystemColor(int index);
// The classic light palette as a widget palette: window, buttons, text, selection, tool tips.
QPalette classicPalette();


// The control's font from its Font* properties, with the classic font names mapped onto the
// metric-compatible families installed here.
QFont fontFor(const Control &control);
QFont fontFor(const FontValues &font);

// The pointer for a MousePointer kind; 99 shows the control's own pointer image.
QCursor cursorFor(const Control &control);
QCursor linkCursor();

// Makes the reader ask only the decoder that the picture file's suffix names: left to guess, it
// loads every image plug-in there is to ask each in turn. A picture whose suffix does not match
// its bytes then fails to read; callers fall back to guessing.
void hintImageFormat(QImageReader &reader, std::string_view sourcePath);

// The program's arguments as the command line gave them, in the local 8-bit encoding.
QStringList argumentList(int argc, char **argv);

// The font files that installClassicFonts loads, those of them that are installed.
QStringList classicFontFiles();
// Loads the template's fonts that fontconfig does not find by itself and maps the classic
// family names onto their metric-compatible stand-ins. Call once after the application exists.
void installClassicFonts();

} // namespace bd
