// Stand-in for the exam product's test player "vqc.exe": shows what the launcher handed over
// and leaves a result log in its run folder, which is what the launcher scores.

#include "standin/standin.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/codec.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace bd;

// Test texts are in the single-byte code page and may use CRLF; Qt gets them as UTF-8 with LF
// endings.
QString show(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(replaceAll(cp1252, "\r\n", "\n")));
}

// Plain text format keeps characters like '<' in test texts from being read as markup; wrapping
// only when asked keeps short values on one line.
QLabel *plainLabel(const QString &text, bool wrap = false)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// atoi reads any leading whitespace and digits and ignores the rest: "80 pts" gives 80, while ""
// or "abc" gives 0.
int scoreOrZero(const std::string &text)
{
    return std::atoi(text.c_str());
}

// An empty record list still returns 0, since writeResult then writes nothing.
int finish(const std::string &runFolder, const std::vector<ResultRecord> &records)
{
    if (auto st = standin::writeResult(runFolder, records); !st) {
        std::fprintf(stderr, "bd-standin-player: %s\n", st.error().message.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args = standin::argumentsOf(argc, argv);
    // Without its run folder there is nowhere to record the run or leave a result: say so and
    // end with a failure rather than dying on the way.
    const Result<std::string> started = standin::runFolder();
    if (!started) {
        std::fprintf(stderr, "bd-standin-player: %s\n", started.error().message.c_str());
        return 1;
    }
    const std::string cwd = *started;
    if (auto st = standin::writeRunRecord(args, cwd); !st)
        std::fprintf(stderr, "bd-standin-player: %s\n", st.error().message.c_str());
    // Loaded before the codec is built below, so decoded fields use the launcher's constants.
    standin::loadToolSettings(standin::programFolder(argv[0]));

    const standin::Invocation inv = standin::parseArguments(args);
    const std::string folder = standin::resolveFolder(inv.folder, cwd);
    const standin::TestView view = standin::readTestView(folder, TextCodec::fromSettings());
    // The choices record needs a definition that was read, so a failed read leaves any earlier
    // record in place.
    if (view.error.empty()) {
        if (auto st = standin::writeChoicesRecord(view, cwd); !st)
            std::fprintf(stderr, "bd-standin-player: %s\n", st.error().message.c_str());
    }

    // Automated mode: the result comes from the variable and no window is opened.
    if (const char *wanted = std::getenv(standin::ResultVariable)) {
        auto records = standin::parseResultText(wanted);
        if (!records) {
            std::fprintf(stderr, "bd-standin-player: %s: %s\n", standin::ResultVariable,
                         records.error().message.c_str());
            // A malformed result text writes no log at all and ends with 2, which tells it apart
            // from a write failure (1).
            return 2;
        }
        // A missing definition is reported but does not stop the result from being written.
        if (!view.error.empty())
            std::fprintf(stderr, "bd-standin-player: %s\n", view.error.c_str());
        // The exam product's player writes its log into the folder it runs in.
        return finish(cwd, *records);
    }

    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Test player (stand-in)"));
    auto *layout = new QVBoxLayout(&window);

    auto *heading = plainLabel(QStringLiteral("Test player (stand-in)"));
    QFont big = heading->font();
    // The heading is 1.4 times the default font size and bold.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    auto *facts = new QFormLayout;
    facts->addRow(QStringLiteral("Test folder:"), plainLabel(QString::fromStdString(folder), true));
    if (!inv.sourceFolder.empty())
        facts->addRow(QStringLiteral("Missed questions from:"), plainLabel(show(inv.sourceFolder), true));
    facts->addRow(QStringLiteral("Running in:"), plainLabel(QString::fromStdString(cwd), true));
    if (view.error.empty()) {
        facts->addRow(QStringLiteral("Maximum score:"), plainLabel(show(view.maximumScore)));
        facts->addRow(QStringLiteral("Passing score:"), plainLabel(show(view.passingScore)));
        QStringList switches;
        for (const auto &[label, value] : view.switches)
            switches << QStringLiteral("%1: %2").arg(QString::fromStdString(label),
                                                     value.empty() ? QStringLiteral("-") : show(value));
        facts->addRow(QStringLiteral("Switches:"), plainLabel(switches.join(QStringLiteral(", ")), true));
    } else {
        facts->addRow(QStringLiteral("Problem:"), plainLabel(QString::fromStdString(view.error), true));
    }
    layout->addLayout(facts);

    // Shown even after a read error, and then empty.
    auto *description = plainLabel(show(view.description), true);
    description->setMinimumWidth(420);
    layout->addWidget(description);

    layout->addWidget(plainLabel(QStringLiteral("Rules handed over by the launcher:")));
    auto *rules = new QPlainTextEdit(show(view.ruleText));
    rules->setReadOnly(true);
    rules->setFont(QFont(QStringLiteral("Monospace")));
    rules->setMinimumHeight(110);
    layout->addWidget(rules);

    const int maximum = scoreOrZero(view.maximumScore);
    auto *scoreRow = new QHBoxLayout;
    scoreRow->addWidget(plainLabel(QStringLiteral("Score:")));
    auto *score = new QSpinBox;
    // Allows up to twice the maximum so scores above full marks can be tried. Maximum 50 gives 0
    // to 100, while a maximum that reads as 0 or less gives 0 to 2.
    score->setRange(0, std::max(maximum, 1) * 2);
    // QSpinBox clamps the start value into the range: passing 30 with maximum 0 shows 2.
    score->setValue(scoreOrZero(view.passingScore));
    scoreRow->addWidget(score);
    scoreRow->addStretch();
    layout->addLayout(scoreRow);

    auto *buttons = new QDialogButtonBox;
    QPushButton *finishButton = buttons->addButton(QStringLiteral("Finish with this score"), QDialogButtonBox::AcceptRole);
    QPushButton *fullMarks = buttons->addButton(QStringLiteral("Full marks"), QDialogButtonBox::ActionRole);
    QPushButton *quit = buttons->addButton(QStringLiteral("Quit without a result"), QDialogButtonBox::RejectRole);
    finishButton->setDefault(true);
    // Full marks would write 0 or a negative score when the maximum is not positive, so the button
    // is disabled.
    fullMarks->setEnabled(maximum > 0);
    layout->addWidget(buttons);

    // Stays 0 when the window is closed or the student quits without a result; then no log is
    // written.
    int status = 0;
    // Writes a single kind-1 record into the run folder, like the automated path, and ends the
    // event loop; a write failure makes the exit code 1.
    const auto finishWith = [&](int value) {
        ResultRecord r;
        r.kind = 1;
        r.value = float(value);
        status = finish(cwd, {r});
        app.quit();
    };
    // The lambdas capture locals by reference, which is fine only because they all live until
    // app.exec() returns.
    QObject::connect(finishButton, &QPushButton::clicked, [&] { finishWith(score->value()); });
    QObject::connect(fullMarks, &QPushButton::clicked, [&] { finishWith(maximum); });
    QObject::connect(quit, &QPushButton::clicked, &app, &QApplication::quit);

    window.show();
    app.exec();
    return status;
}
