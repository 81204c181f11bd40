#include "demo_folder.h"

#include "core/text_file.h"
#include "launcher/config_script.h"
#include "launcher/launch_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <filesystem>

namespace bd::demo {

namespace {

// Changes to the template that a launcher author would typically make.
constexpr const char *DemoScript[] = {
    "' Brightdeck demo design",
    "f.lblTitle.Caption Brightdeck Practice Exams",
    "f.lblTitleShadow.Caption Brightdeck Practice Exams",
    "f.lblCopyRight.Caption Copyright 2026 Brightdeck Learning. All rights reserved.",
    "f.imgLogo.Stretch True",
    "f.lblLink1.Caption Study guide (PDF)",
    "f.lblLink1.Tag %DEPFOLDER%\\guide.pdf",
    "f.lblLink1.Left 8400",
    "f.lblLink1.Top 7185",
    "f.lblLink1.BackStyle 0",
    "f.lblLink1.AutoSize True",
    "f.lblLink1.ZORDER 0",
    "f.lblInternetLink.Visible False",
};

std::string drawLogo(const std::string &path)
{
    // 6345 x 2025 layout units: the logo area of the title.
    QImage image(423, 135, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(255, 255, 255));
    sky.setColorAt(1, QColor(222, 234, 240));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 53, 68));
    p.drawEllipse(QPointF(62, 67), 42, 42);
    p.setBrush(QColor(240, 160, 40));
    p.drawEllipse(QPointF(62, 67), 18, 18);
    p.setPen(QColor(0, 53, 68));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(120, 30, 300, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brightdeck"));
    font.setPixelSize(15);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(90, 100, 110));
    p.drawText(QRect(122, 76, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("practice makes certified"));
    p.end();
    if (!image.save(QString::fromStdString(path), "JPG", 92))
        return "cannot write " + path;
    return {};
}

} // namespace

std::string writeDemoLauncherFolder(const std::string &folder)
{
    namespace fs = std::filesystem;
    const fs::path dep = fs::path(folder) / "dep";
    std::error_code ec;
    fs::create_directories(dep, ec);
    if (ec)
        return "cannot create " + dep.string() + ": " + ec.message();

    if (auto s = writeFileAtomic((dep / std::string(PrefixFileName)).string(), std::string(DemoPrefix) + "\r\n"); !s)
        return s.error().message;

    std::string script;
    for (const char *line : DemoScript)
        script += std::string(line) + "\r\n";
    if (auto s = writeFileAtomic(scriptPath(dep.string() + "/", DemoPrefix), script); !s)
        return s.error().message;

    return drawLogo((dep / (std::string(DemoPrefix) + "_imgLogo.jpg")).string());
}

} // namespace bd::demo
