// The start-up benchmark's baseline: a bare Qt program that shows the launch window's widgets as
// plain Qt classes, with the same places, texts, pictures, fonts and colours, read from the
// description the benchmark wrote. It reports its first paint the way the launcher does.
//
//   bench_bare_window DESCRIPTION

#include "launcher_app/first_paint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace {

QString unescape(const QByteArray &field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

void setColours(QWidget *w, const QColor &fore, const QColor &back, bool fill)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Text, fore);
    pal.setColor(QPalette::ButtonText, fore);
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Button, back);
    w->setPalette(pal);
    w->setAutoFillBackground(fill);
}

// A picture under a container's controls, as the window and panels draw theirs.
void addBackdrop(QWidget *container, const QString &picture)
{
    if (picture.isEmpty())
        return;
    auto *backdrop = new QLabel(container);
    backdrop->setPixmap(QPixmap(picture));
    backdrop->adjustSize();
    backdrop->lower();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_bare_window DESCRIPTION\n");
        return 2;
    }
    QApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }

    QWidget window;
    QHash<QString, QWidget *> made;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() >= 2 && f[0] == "font-file") {
            QFontDatabase::addApplicationFont(unescape(f[1]));
        } else if (f.size() >= 6 && f[0] == "window") {
            window.setFixedSize(f[1].toInt(), f[2].toInt());
            window.setWindowTitle(unescape(f[3]));
            setColours(&window, Qt::black, QColor(QString::fromLatin1(f[4])), true);
            addBackdrop(&window, unescape(f[5]));
        } else if (f.size() >= 21 && f[0] == "control") {
            // control name kind parent x y w h visible family size bold italic underline strike
            //         fore back opaque picture stretch caption items
            const QByteArray kind = f[2];
            QWidget *parent = made.value(unescape(f[3]), &window);
            const QString caption = unescape(f[20]);
            const QColor fore(QString::fromLatin1(f[15])), back(QString::fromLatin1(f[16]));
            const bool opaque = f[17] == "1";
            const QString picture = unescape(f[18]);
            QWidget *w = nullptr;
            if (kind == "label") {
                auto *label = new QLabel(caption, parent);
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = label;
            } else if (kind == "image") {
                auto *image = new QLabel(parent);
                image->setPixmap(QPixmap(picture));
                image->setScaledContents(f[19] == "1");
                image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = image;
            } else if (kind == "shape") {
                auto *shape = new QFrame(parent);
                shape->setFrameShape(QFrame::Box);
                w = shape;
            } else if (kind == "panel") {
                auto *panel = new QFrame(parent);
                panel->setFrameShape(QFrame::Box);
                addBackdrop(panel, picture);
                w = panel;
            } else if (kind == "flat" || kind == "button") {
                auto *button = new QPushButton(caption, parent);
                button->setFlat(kind == "flat");
                w = button;
            } else if (kind == "check") {
                w = new QCheckBox(caption, parent);
            } else if (kind == "option") {
                w = new QRadioButton(caption, parent);
            } else if (kind == "list" || kind == "combo") {
                QStringList items;
                for (const QByteArray &item : f.size() > 21 ? f[21].split('\x1f') : QList<QByteArray>())
                    if (!item.isEmpty())
                        items << unescape(item);
                if (kind == "list") {
                    auto *list = new QListWidget(parent);
                    list->addItems(items);
                    w = list;
                } else {
                    auto *combo = new QComboBox(parent);
                    combo->addItems(items);
                    w = combo;
                }
            } else {
                w = new QPlainTextEdit(caption, parent);
            }
            QFont font(unescape(f[9]));
            if (f[10].startsWith("px"))
                font.setPixelSize(f[10].mid(2).toInt());
            else
                font.setPointSizeF(f[10].toDouble());
            font.setBold(f[11] == "1");
            font.setItalic(f[12] == "1");
            font.setUnderline(f[13] == "1");
            font.setStrikeOut(f[14] == "1");
            w->setFont(font);
            setColours(w, fore, back, opaque);
            w->setGeometry(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt());
            w->setVisible(f[8] == "1");
            made.insert(unescape(f[1]), w);
        }
    }

    const QString report = bd::firstPaintReportFile();
    bd::afterFirstPaint(window, [report] {
        if (!report.isEmpty())
            bd::appendFirstPaintReport(report, "first-paint");
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
