// Stand-in for the exam product's flash-card program "dep/flash.exe": shows which folder it got
// and the rules the launcher wrote for it. It records nothing, as flash cards score nothing.

#include "standin/standin.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/codec.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

QString show(const std::string &cp1252)
{
    return QString::fromStdString(bd::cp1252ToUtf8(bd::replaceAll(cp1252, "\r\n", "\n")));
}

QLabel *plainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace bd;
    const std::vector<std::string> args = standin::argumentsOf(argc, argv);
    // Without its run folder there is nowhere to record the run or leave a result: say so and
    // end with a failure rather than dying on the way.
    const Result<std::string> started = standin::runFolder();
    if (!started) {
        std::fprintf(stderr, "bd-standin-flash: %s\n", started.error().message.c_str());
        return 1;
    }
    const std::string cwd = *started;
    if (auto st = standin::writeRunRecord(args, cwd); !st)
        std::fprintf(stderr, "bd-standin-flash: %s\n", st.error().message.c_str());
    if (std::getenv(standin::ResultVariable))
        return 0;

    standin::loadToolSettings(standin::programFolder(argv[0]));
    const standin::Invocation inv = standin::parseArguments(args);
    const std::string folder = standin::resolveFolder(inv.folder, cwd);
    const standin::TestView view = standin::readTestView(folder, TextCodec::fromSettings());

    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Flash cards (stand-in)"));
    auto *layout = new QVBoxLayout(&window);
    auto *facts = new QFormLayout;
    facts->addRow(QStringLiteral("Cards from:"), plainLabel(QString::fromStdString(folder)));
    facts->addRow(QStringLiteral("Running in:"), plainLabel(QString::fromStdString(cwd)));
    if (!view.error.empty())
        facts->addRow(QStringLiteral("Problem:"), plainLabel(QString::fromStdString(view.error)));
    layout->addLayout(facts);

    layout->addWidget(plainLabel(view.ruleText.empty() ? QStringLiteral("No rules: every card of the test.")
                                                       : QStringLiteral("Rules handed over by the launcher:")));
    if (!view.ruleText.empty()) {
        auto *rules = new QPlainTextEdit(show(view.ruleText));
        rules->setReadOnly(true);
        rules->setFont(QFont(QStringLiteral("Monospace")));
        layout->addWidget(rules);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &app, &QApplication::quit);
    layout->addWidget(buttons);
    window.resize(440, 260);
    window.show();
    return app.exec();
}
