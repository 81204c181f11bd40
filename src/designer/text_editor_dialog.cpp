/*
 * Builds the modal text editor: a fixed-size text box above a default Done button. It is filled
 * from the session's text and kept in step with it in both directions.
 */
#include "designer/text_editor_dialog.h"

#include "designer/editor_window.h"
#include "designer/text_editor.h"
#include "platform/qt/qt_convert.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace bd {

TextEditorDialog::TextEditorDialog(TextEditor &editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_text(new CodePageTextBox(this))
    , m_done(new QPushButton(toQt(EditorDoneCaption), this))
{
    setObjectName(QStringLiteral("frmText"));
    m_text->setObjectName(QStringLiteral("Text1"));
    m_done->setObjectName(QStringLiteral("Command1"));
    m_done->setDefault(true);
    m_text->setFixedSize(320, 120);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_done, 0, Qt::AlignRight);

    // Filled before the edit handler is connected, so the initial fill cannot reach the session as
    // a typed change.
    showEditor();
    m_text->moveCursor(QTextCursor::End);
    connect(m_text, &CodePageTextBox::modelTextEdited, this, [this] { m_editor.setText(m_text->modelText()); });
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    // The session calls back whenever its text changes; the destructor clears this so no call
    // reaches a destroyed dialog.
    m_editor.setObserver([this] { showEditor(); });
    setUpEditorWindow(*this, m_editor.caption());
}

TextEditorDialog::~TextEditorDialog()
{
    m_editor.setObserver({});
}

void TextEditorDialog::showEditor()
{
    m_text->setModelText(m_editor.text());
}

} // namespace bd
