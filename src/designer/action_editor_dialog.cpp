#include "designer/action_editor_dialog.h"

#include "core/scoped_flag.h"
#include "designer/action_editor.h"
#include "designer/editor_window.h"
#include "platform/qt/qt_convert.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bd {

ActionEditorDialog::ActionEditorDialog(ActionEditor &editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_text(new CodePageTextBox(this))
    , m_combo(new QComboBox(this))
    , m_help(new QPushButton(toQt(ActionEditor::HelpCaption), this))
    , m_done(new QPushButton(toQt(EditorDoneCaption), this))
{
    setObjectName(QStringLiteral("frmAdvCombo"));
    m_text->setObjectName(QStringLiteral("Text1"));
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_help->setObjectName(QStringLiteral("Command2"));
    m_done->setObjectName(QStringLiteral("Command1"));
    m_done->setDefault(true);
    m_help->setAutoDefault(false);
    m_text->setFixedSize(420, 100);

    // Typing into the drop-down is how an author puts in a command the list lacks, so this one
    // keeps its edit field. It must never add what was typed to its own list.
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // Completion would put in a whole command on its first letter; each typed character must
    // insert exactly what the field holds.
    m_combo->setCompleter(nullptr);
    refuseCharactersOutsideCodePage(m_combo->lineEdit());
    m_combo->setMaxVisibleItems(14);
    for (const std::string &command : m_editor.commands())
        m_combo->addItem(toQt(command));
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(QString());

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(toQt(ActionEditor::PromptLabel), this), 0, 0, 1, 3);
    layout->addWidget(m_text, 1, 0, 1, 3);
    layout->addWidget(new QLabel(toQt(ActionEditor::CommandsLabel), this), 2, 0);
    layout->addWidget(m_combo, 2, 1, 1, 2);
    layout->addWidget(m_help, 3, 1, Qt::AlignRight);
    layout->addWidget(m_done, 3, 2);
    layout->setColumnStretch(1, 1);

    showEditor();
    connect(m_text, &CodePageTextBox::modelTextEdited, this, [this] {
        if (m_showing)
            return;
        {
            // The caret is the author's here: the session's selection is only caught up after.
            const ScopedFlag typing(m_typing);
            m_editor.setText(m_text->modelText());
        }
        takeSelection();
    });
    connect(m_text, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // A keystroke moves the caret before it announces the new text; the text's own
        // handler takes the caret then.
        if (!m_showing && !m_typing && m_text->modelText() == m_editor.text())
            takeSelection();
    });
    connect(m_combo, &QComboBox::editTextChanged, this, &ActionEditorDialog::commandTextChanged);
    // A pick that changes the text was inserted by the change; a pick of the command the field
    // already holds changes nothing, and is inserted here. Typing announces its change as an
    // edit after the change itself, so a typed command picked next counts as a repeat.
    connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, [this] { m_pickedText.reset(); });
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QString picked = m_combo->itemText(index);
        const bool insertedByChange = m_pickedText == picked;
        m_pickedText.reset();
        if (m_showing || insertedByChange)
            return;
        takeSelection();
        m_editor.repickCommand();
    });
    connect(m_help, &QPushButton::clicked, this, &ActionEditorDialog::helpRequested);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    m_editor.setObserver([this] { showEditor(); });
    setUpEditorWindow(*this, m_editor.caption());
}

ActionEditorDialog::~ActionEditorDialog()
{
    m_editor.setObserver({});
}

void ActionEditorDialog::commandTextChanged(const QString &text)
{
    if (m_showing)
        return;
    // The caret the author left in the text box is where the command goes, whatever has the
    // focus now.
    takeSelection();
    m_pickedText = text;
    m_editor.setCommandText(fromQt(text));
}

void ActionEditorDialog::takeSelection()
{
    m_editor.setSelection(m_text->modelSelectionStart(), m_text->modelSelectionLength());
}

void ActionEditorDialog::showEditor()
{
    const ScopedFlag showing(m_showing);
    if (m_typing)
        m_text->setModelText(m_editor.text());
    else
        m_text->setModelText(m_editor.text(), m_editor.selectionStart(), m_editor.selectionLength());
    const QString command = toQt(m_editor.commandText());
    if (m_combo->currentText() != command)
        m_combo->setEditText(command);
}

} // namespace bd
