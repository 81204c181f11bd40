#pragma once

#include <QImage>
#include <QString>

namespace bd {

// Writes a --snapshot picture as PNG and says where it went on standard output, or on standard
// error that it could not be written. Answers whether it was written; each program picks its
// own exit status for a failure.
bool writeSnapshot(const QImage &image, const QString &file);

} // namespace bd
