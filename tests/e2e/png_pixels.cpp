// Prints the colour of pixels of a picture file, one "#rrggbb" a line, for the end-to-end
// scripts that check what a picture shows, not only its size.
//
//   bd_png_pixels FILE X,Y [X,Y...]

#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bd_png_pixels FILE X,Y [X,Y...]\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "bd_png_pixels: %s is no picture\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        int x = -1, y = -1;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || !image.valid(x, y)) {
            std::fprintf(stderr, "bd_png_pixels: %s is no point of the %dx%d picture\n", argv[i], image.width(),
                         image.height());
            return 1;
        }
        std::printf("%s\n", qPrintable(QColor(image.pixel(x, y)).name()));
    }
    return 0;
}
