/*
 * Builds the about box: a white dialog of fixed size showing a painted picture, the build label
 * and a "Close" button that accepts it. aboutPicture paints the 360 by 180 picture once per
 * dialog: a vertical gradient, the launcher icon scaled up, and two lines of bold text. The
 * constructor sets the palette before adding children, and the layout's fixed size constraint
 * gives the dialog exactly the size its contents ask for.
 */
#include "designer/about_dialog.h"

#include "views/launch_window_widget.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace bd {

namespace {

QPixmap aboutPicture()
{
    // A new pixmap's contents are undefined; the gradient fill over its whole rectangle gives
    // every pixel a colour before anything is drawn.
    QPixmap pix(360, 180);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the top edge to the bottom edge, so the colour changes only
    // vertically.
    QLinearGradient sky(0, 0, 0, pix.height());
    sky.setColorAt(0, QColor(0, 53, 68));
    sky.setColorAt(1, QColor(0, 110, 130));
    p.fillRect(pix.rect(), sky);
    // The icon is drawn at 32 pixels; scaled up it still reads as the program's sign.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(24, 52, 76, 76), launcherIcon().pixmap(32, 32));
    QFont title(QStringLiteral("Tahoma"), 22, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    // Both text lines start at x 116, right of the icon (24 to 100), stacked at y 46 and 88.
    p.drawText(QRect(116, 46, 240, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
    p.setPen(QColor(255, 190, 90));
    p.drawText(QRect(116, 88, 240, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brightdeck"));
    p.end();
    return pix;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // No title text and no close box: "Close" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    // Without auto-fill the white Window colour set below would not be painted behind the
    // children.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(aboutPicture());
    auto *build = new QLabel(QString::fromLatin1(BuildLabel), this);
    build->setObjectName(QStringLiteral("Label1"));
    build->setStyleSheet(QStringLiteral("color: #000080;"));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setDefault(true);
    // Close is the default button, so Enter also accepts.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    auto *row = new QHBoxLayout;
    row->addWidget(build);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace bd
