/*
 * Saves a snapshot image as PNG and reports where it went on standard output, or the failure on
 * standard error; a null image counts as a failure.
 */
#include "platform/qt/snapshot_file.h"

#include <QFileInfo>

#include <cstdio>

namespace bd {

bool writeSnapshot(const QImage &image, const QString &file)
{
    if (image.isNull() || !image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write the snapshot %s\n", qPrintable(file));
        return false;
    }
    std::printf("snapshot written to %s\n", qPrintable(QFileInfo(file).absoluteFilePath()));
    return true;
}

} // namespace bd
