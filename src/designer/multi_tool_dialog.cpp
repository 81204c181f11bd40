/*
 * Builds the Qt window of the multi-object tool around a MultiTool and keeps the two in step. The
 * single checkbox list mirrors the checklist: ticks made by the author go to the checklist, and
 * the checklist's observer writes its state back. m_showing stops each direction from echoing into
 * the other. Every layout button, pad arrow and Apply goes through runCommand, which refuses to
 * nest commands. The list moves onto whichever tab page is shown, and the Advanced tab's combo
 * boxes and value box feed the tool's value tab.
 */
#include "designer/multi_tool_dialog.h"

#include "core/scoped_flag.h"
#include "controls/pick_only_combo_box.h"
#include "designer/editor_window.h"
#include "platform/qt/qt_convert.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace bd {

namespace {

// Where things lie, in pixels. The checklist stands in the same place on every tab, at the
// right of the tab's page; on the Advanced tab the frame " To These Controls " surrounds it.
constexpr QSize DialogSize(680, 358);
// The tabs fill the dialog above the bottom row of buttons.
constexpr QRect TabsRect(8, 8, 664, 306);
// Its bottom-right corner also places the target property box of the Advanced tab.
constexpr QRect ListRect(340, 24, 180, 226); // in a page
// In page coordinates; it encloses ListRect and leaves room for the target property box beside the
// list's lower right end.
constexpr QRect TargetFrameRect(330, 4, 334, 258);
constexpr int BottomRow = 324;

constexpr int CommonButtonWidth = 96;
constexpr int ButtonHeight = 26;
constexpr int PadButtonSize = 34;

QGroupBox *frame(const char *caption, const QRect &rect, QWidget *parent)
{
    // Captions are Latin-1 byte strings from MultiTexts.
    auto *box = new QGroupBox(QString::fromLatin1(caption), parent);
    box->setGeometry(rect);
    return box;
}

QLabel *label(const QString &text, QPoint at, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->move(at);
    // Sized to its text, since only a position is given.
    l->adjustSize();
    return l;
}

Qt::ArrowType arrowOf(PadArrow arrow)
{
    switch (arrow) {
    case PadArrow::MoveUp:
    case PadArrow::SizeUp:
        return Qt::UpArrow;
    case PadArrow::MoveDown:
    case PadArrow::SizeDown:
        return Qt::DownArrow;
    case PadArrow::MoveLeft:
    case PadArrow::SizeLeft:
        return Qt::LeftArrow;
    case PadArrow::MoveRight:
    case PadArrow::SizeRight:
        return Qt::RightArrow;
    }
    // Reached only by a value outside the enum.
    return Qt::NoArrow;
}

} // namespace

MultiToolDialog::MultiToolDialog(Form &surface, std::vector<std::string> chooserList, QWidget *parent)
    : QDialog(parent)
    , m_tool(surface, std::move(chooserList))
{
    setObjectName(QStringLiteral("frmMulti"));
    resize(DialogSize);

    // One item per checklist entry in the same order, so a row number is the checklist index.
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(tr("Controls"));
    for (const std::string &name : m_tool.checklist().names()) {
        auto *item = new QListWidgetItem(toQt(name), m_list);
        // There is no ItemIsEditable flag, so the author can tick and select names but cannot
        // rename them.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(TabsRect);
    m_tabs->addTab(buildCommonTab(), QString::fromLatin1(MultiTexts::CommonTab));
    m_tabs->addTab(buildMovementTab(), QString::fromLatin1(MultiTexts::MovementTab));
    m_tabs->addTab(buildAdvancedTab(), QString::fromLatin1(MultiTexts::AdvancedTab));
    m_tabs->setCurrentIndex(0);
    // Called here because the currentChanged connection below is made only after the first page is
    // set.
    placeSharedControls(0);
    connect(m_tabs, &QTabWidget::currentChanged, this, &MultiToolDialog::placeSharedControls);

    m_checkAll = new QPushButton(QString::fromLatin1(MultiTexts::CheckAll), this);
    m_checkAll->setObjectName(QStringLiteral("Command3"));
    m_checkAll->setGeometry(8, BottomRow, 96, ButtonHeight);
    m_uncheckAll = new QPushButton(QString::fromLatin1(MultiTexts::UncheckAll), this);
    m_uncheckAll->setObjectName(QStringLiteral("Command4"));
    m_uncheckAll->setGeometry(110, BottomRow, 96, ButtonHeight);
    m_apply = new QPushButton(QString::fromLatin1(MultiTexts::Apply), this);
    m_apply->setObjectName(QStringLiteral("Command1"));
    m_apply->setGeometry(482, BottomRow, 92, ButtonHeight);
    m_apply->setEnabled(m_tool.valueTab().applyEnabled());
    m_done = new QPushButton(QString::fromLatin1(MultiTexts::Done), this);
    m_done->setObjectName(QStringLiteral("Command2"));
    m_done->setGeometry(580, BottomRow, 92, ButtonHeight);
    // With auto-default off, none of these buttons becomes the dialog's default button when it has
    // focus.
    for (QPushButton *b : {m_checkAll, m_uncheckAll, m_apply, m_done})
        b->setAutoDefault(false);

    // Check All and Uncheck All bypass runCommand and make no history step; the list follows
    // through the observer with index -1.
    connect(m_checkAll, &QPushButton::clicked, this, [this] { m_tool.checklist().checkAll(); });
    connect(m_uncheckAll, &QPushButton::clicked, this, [this] { m_tool.checklist().uncheckAll(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { runCommand([this] { m_tool.applyValue(); }); });
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    // Edits made by showChecks happen while m_showing is set and are not sent back.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_showing)
            m_tool.checklist().setChecked(m_list->row(item), item->checkState() == Qt::Checked);
    });
    // The observer is how the list learns of ticks made in code, such as by preCheck or Check All.
    m_tool.checklist().setObserver([this](int index) { showChecks(index); });

    setUpEditorWindow(*this, MultiTexts::Caption);
}

MultiToolDialog::~MultiToolDialog()
{
    // The observer's lambda captures this, so it is cleared before the dialog goes away.
    m_tool.checklist().setObserver({});
}

void MultiToolDialog::preCheck(std::string_view comma_delimited_list)
{
    // The ticks reach the list through the checklist's observer.
    m_tool.preCheck(comma_delimited_list);
}

QPushButton *MultiToolDialog::layoutButton(int index) const
{
    // at checks the index, unlike padButton's plain subscript.
    return m_layoutButtons.at(size_t(index));
}

QToolButton *MultiToolDialog::padButton(PadArrow arrow) const
{
    return m_pads[size_t(arrow)];
}

QWidget *MultiToolDialog::buildCommonTab()
{
    auto *page = new QWidget;
    QGroupBox *align = frame(MultiTexts::AlignFrame, QRect(8, 4, 312, 90), page);
    QGroupBox *sameSize = frame(MultiTexts::SameSizeFrame, QRect(8, 100, 312, 58), page);
    QGroupBox *order = frame(MultiTexts::OrderFrame, QRect(8, 164, 120, 92), page);
    QGroupBox *spacing = frame(MultiTexts::SpacingFrame, QRect(136, 164, 184, 92), page);

    // Separate counters give each button its slot within its own frame.
    int inAlign = 0;
    int inSameSize = 0;
    int inOrder = 0;
    int inSpacing = 0;
    for (const LayoutButton &entry : layoutButtons()) {
        auto *button = new QPushButton(QString::fromLatin1(entry.caption));
        button->setObjectName(QStringLiteral("cmdCommon%1").arg(entry.index));
        button->setAutoDefault(false);
        const std::string_view group = entry.frame;
        if (group == MultiTexts::AlignFrame) {
            button->setParent(align);
            // Three buttons per row, 30 apart: Middles, the fifth Align entry (inAlign 4), lands
            // at x 110, y 52.
            button->setGeometry(10 + (inAlign % 3) * (CommonButtonWidth + 4), 22 + (inAlign / 3) * 30,
                                CommonButtonWidth, ButtonHeight);
            ++inAlign;
        } else if (group == MultiTexts::SameSizeFrame) {
            button->setParent(sameSize);
            button->setGeometry(10 + inSameSize * (CommonButtonWidth + 4), 22, CommonButtonWidth, ButtonHeight);
            ++inSameSize;
        } else if (group == MultiTexts::OrderFrame) {
            button->setParent(order);
            button->setGeometry(8, 22 + inOrder * 32, 104, ButtonHeight);
            ++inOrder;
        } else {
            button->setParent(spacing);
            button->setGeometry(8, 22 + inSpacing * 32, 168, ButtonHeight);
            ++inSpacing;
        }
        // Copied out so that the click lambda owns the word; the inner lambda's reference to it is
        // used only while runCommand runs.
        const std::string word = entry.commandWord;
        connect(button, &QPushButton::clicked, this, [this, word] {
            runCommand([this, &word] { m_tool.runLayoutCommand(word); });
        });
        // Stored by the entry's index for layoutButton.
        m_layoutButtons[size_t(entry.index)] = button;
    }
    return page;
}

QWidget *MultiToolDialog::buildMovementTab()
{
    auto *page = new QWidget;
    QGroupBox *move = frame(MultiTexts::MoveFrame, QRect(8, 4, 152, 200), page);
    QGroupBox *resize = frame(MultiTexts::ResizeFrame, QRect(168, 4, 152, 200), page);
    buildPad(move, true);
    buildPad(resize, false);
    return page;
}

QWidget *MultiToolDialog::buildPad(QWidget *parent, bool move)
{
    const int centreX = 59;
    const int centreY = 62;
    // Each arrow sits one button plus a 2-pixel gap from the centre, so the up arrow is at (59,
    // 26).
    const int step = PadButtonSize + 2;

    auto *centre = new QToolButton(parent);
    centre->setGeometry(centreX, centreY, PadButtonSize, PadButtonSize);
    // The hub has no arrow and no connection, and it stays disabled.
    centre->setEnabled(false);

    for (const PadButton &pad : padButtons()) {
        // Each pad takes the four table entries whose usesMoveBox matches.
        if (pad.usesMoveBox != move)
            continue;
        auto *button = new QToolButton(parent);
        button->setObjectName(QString::fromLatin1(pad.buttonName));
        button->setArrowType(arrowOf(pad.arrow));
        int x = centreX;
        int y = centreY;
        switch (arrowOf(pad.arrow)) {
        case Qt::UpArrow:
            y -= step;
            break;
        case Qt::DownArrow:
            y += step;
            break;
        case Qt::LeftArrow:
            x -= step;
            break;
        // Right arrows fall here.
        default:
            x += step;
            break;
        }
        button->setGeometry(x, y, PadButtonSize, PadButtonSize);
        const PadArrow arrow = pad.arrow;
        if (arrow == PadArrow::MoveRight) {
            // This arrow acts on the press of any mouse button and never on the keyboard.
            button->setFocusPolicy(Qt::NoFocus);
            // Its presses reach MultiToolDialog::eventFilter instead of a clicked connection.
            button->installEventFilter(this);
        } else {
            connect(button, &QToolButton::clicked, this, [this, arrow] {
                runCommand([this, arrow] { m_tool.pressPad(arrow); });
            });
        }
        m_pads[size_t(arrow)] = button;
    }

    // 0 selects the move box and 1 the size box, both in m_precision and in precisionEdited.
    const int box = move ? 0 : 1;
    label(QString::fromLatin1(MultiTexts::PrecisionLabel), QPoint(10, 168), parent);
    auto *precision = new QLineEdit(parent);
    precision->setObjectName(move ? QStringLiteral("Text2") : QStringLiteral("Text3"));
    precision->setGeometry(72, 164, 36, 22);
    precision->setAlignment(Qt::AlignRight);
    // Filled before textChanged is connected, so the initial text triggers no precisionEdited.
    precision->setText(toQt((move ? m_tool.moveBox() : m_tool.sizeBox()).text()));
    connect(precision, &QLineEdit::textChanged, this, [this, box](const QString &text) { precisionEdited(box, text); });
    label(QString::fromLatin1(MultiTexts::PixelLabel), QPoint(114, 168), parent);
    m_precision[size_t(box)] = precision;
    // Returns the frame it was given, not a new widget.
    return parent;
}

QWidget *MultiToolDialog::buildAdvancedTab()
{
    auto *page = new QWidget;
    QGroupBox *applyFrame = frame(MultiValueTab::ApplyFrame, QRect(8, 4, 312, 258), page);
    auto *hint = new QLabel(QString::fromLatin1(MultiValueTab::SourceHint), applyFrame);
    hint->setWordWrap(true);
    hint->setGeometry(10, 18, 292, 34);

    m_sourceControl = new QComboBox(applyFrame);
    m_sourceControl->setObjectName(QStringLiteral("Combo1"));
    m_sourceControl->setGeometry(10, 56, 140, 22);
    // The source control choice lists every checklist name, ticked or not.
    for (const std::string &name : m_tool.checklist().names())
        m_sourceControl->addItem(toQt(name));
    label(QStringLiteral("."), QPoint(153, 58), applyFrame);
    m_sourceProperty = new QComboBox(applyFrame);
    m_sourceProperty->setObjectName(QStringLiteral("Combo2"));
    m_sourceProperty->setGeometry(162, 56, 140, 22);

    m_value = new CodePageTextBox(applyFrame);
    m_value->setObjectName(QStringLiteral("Text1"));
    m_value->setGeometry(10, 86, 292, 160);

    QGroupBox *targetFrame = frame(MultiValueTab::TargetFrame, TargetFrameRect, page);
    // ListRect's bottom-right corner (519, 249) in the page becomes (189, 245) in the frame, so
    // the dot lands at (193, 225) and the property box at (201, 223), beside the foot of the list.
    const QPoint listEnd = ListRect.bottomRight() - TargetFrameRect.topLeft();
    label(QStringLiteral("."), QPoint(listEnd.x() + 4, listEnd.y() - 20), targetFrame);
    m_targetProperty = new QComboBox(targetFrame);
    m_targetProperty->setObjectName(QStringLiteral("Combo3"));
    m_targetProperty->setGeometry(listEnd.x() + 12, listEnd.y() - 22, 120, 22);

    // The target list is a copy of the source property list, entry by entry.
    for (const char *name : MultiValueTab::propertyNames())
        m_sourceProperty->addItem(QString::fromLatin1(name));
    for (int i = 0; i < m_sourceProperty->count(); ++i)
        m_targetProperty->addItem(m_sourceProperty->itemText(i));

    for (QComboBox *box : {m_sourceControl, m_sourceProperty, m_targetProperty}) {
        // Index -1 shows no choice; it is set before the connections below, so nothing reaches the
        // value tab yet.
        box->setCurrentIndex(-1);
        box->setMaxVisibleItems(20);
        discardTypedKeys(box);
    }
    connect(m_sourceControl, &QComboBox::currentIndexChanged, this, [this] {
        m_tool.valueTab().setSourceControl(fromQt(m_sourceControl->currentText()));
        // Changing either half of the source reloads the value box from the value tab.
        sourceChanged();
    });
    connect(m_sourceProperty, &QComboBox::currentIndexChanged, this, [this] {
        m_tool.valueTab().setSourceProperty(fromQt(m_sourceProperty->currentText()));
        sourceChanged();
    });
    connect(m_targetProperty, &QComboBox::currentIndexChanged, this, [this] {
        m_tool.valueTab().setTargetProperty(fromQt(m_targetProperty->currentText()));
        // Only the target choice re-reads whether Apply can be enabled.
        m_apply->setEnabled(m_tool.valueTab().applyEnabled());
    });
    connect(m_value, &CodePageTextBox::modelTextEdited, this,
            [this] { m_tool.valueTab().setValueText(m_value->modelText()); });
    return page;
}

void MultiToolDialog::sourceChanged()
{
    m_value->setModelText(m_tool.valueTab().valueText());
}

void MultiToolDialog::placeSharedControls(int tab)
{
    QWidget *page = m_tabs->widget(tab);
    if (!page)
        return;
    // The checklist belongs to no tab: it follows the shown page so it stays in its place.
    m_list->setParent(page);
    m_list->setGeometry(ListRect);
    m_list->show();
    m_list->raise();
}

void MultiToolDialog::runCommand(const std::function<void()> &command)
{
    // A command cannot start inside another (a press queued while one runs): each is one step.
    if (m_running)
        return;
    // The flag is held only while the command runs.
    const ScopedFlag running(m_running);
    command();
}

void MultiToolDialog::showChecks(int index)
{
    // setCheckState fires itemChanged, and m_showing makes that handler ignore it.
    const ScopedFlag showing(m_showing);
    const MultiChecklist &checklist = m_tool.checklist();
    for (int i = 0; i < m_list->count(); ++i) {
        // Index -1 refreshes every row; any other index refreshes only the row that changed.
        if (index < 0 || i == index)
            m_list->item(i)->setCheckState(checklist.isChecked(i) ? Qt::Checked : Qt::Unchecked);
    }
}

void MultiToolDialog::precisionEdited(int box, const QString &text)
{
    // Skips text changes written by the dialog itself.
    if (m_showing)
        return;
    PrecisionBox &logic = box == 0 ? m_tool.moveBox() : m_tool.sizeBox();
    // The box logic may rewrite what was typed; the text it returns is what it keeps.
    const QString shown = toQt(logic.setText(fromQt(text)));
    if (shown == text)
        return;
    // Putting the rewritten text back is itself a change of the box; it must not be taken
    // for the author's typing again.
    const ScopedFlag showing(m_showing);
    m_precision[size_t(box)]->setText(shown);
}

bool MultiToolDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A double click delivers a press and then a double-click event, so it moves the controls
    // twice.
    if (watched == m_pads[size_t(PadArrow::MoveRight)]
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        runCommand([this] { m_tool.pressPad(PadArrow::MoveRight); });
        // Returning false lets the button still see the press, so it draws itself pushed.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bd
