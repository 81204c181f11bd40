/*
 * Builds the frmValue window around a NumericEditor. The scroll bar and the text box pass the
 * author's changes to the editor, and the editor's observer calls showEditor to copy its scroll
 * value and text back. The m_showing flag is set during that copy, so the widgets' own change
 * signals do not feed the editor's rewrites back in as input.
 */
#include "designer/numeric_editor_dialog.h"

#include "core/scoped_flag.h"
#include "designer/editor_window.h"
#include "designer/numeric_editor.h"
#include "platform/qt/qt_convert.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace bd {

NumericEditorDialog::NumericEditorDialog(NumericEditor &editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_scroll(new QScrollBar(Qt::Horizontal, this))
    , m_text(new QLineEdit(this))
    , m_done(new QPushButton(toQt(EditorDoneCaption), this))
{
    setObjectName(QStringLiteral("frmValue"));
    m_scroll->setObjectName(QStringLiteral("HScroll1"));
    m_text->setObjectName(QStringLiteral("Text1"));
    m_done->setObjectName(QStringLiteral("Command1"));
    m_done->setDefault(true);
    // The bar's range and steps come from the editor's constants, so the bar cannot report a value
    // that the editor would clamp.
    m_scroll->setRange(NumericEditor::Minimum, NumericEditor::Maximum);
    m_scroll->setSingleStep(NumericEditor::SmallStep);
    m_scroll->setPageStep(NumericEditor::LargeStep);
    m_scroll->setMinimumWidth(240);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setFixedWidth(120);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(toQt(NumericEditor::MinimumLabel), this), 0, 0);
    layout->addWidget(m_scroll, 0, 1);
    layout->addWidget(new QLabel(toQt(NumericEditor::MaximumLabel), this), 0, 2);
    layout->addWidget(m_text, 1, 1, Qt::AlignHCenter);
    layout->addWidget(m_done, 2, 2);

    // The widgets are filled before any connection exists, so this first fill sends nothing to the
    // editor.
    showEditor();
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_showing)
            m_editor.setScrollValue(value);
    });
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            m_editor.setText(fromQt(text));
    });
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog becomes the editor's observer, and the destructor clears it so the editor is left
    // without a call into the freed dialog.
    m_editor.setObserver([this] { showEditor(); });
    setUpEditorWindow(*this, m_editor.caption());
}

NumericEditorDialog::~NumericEditorDialog()
{
    m_editor.setObserver({});
}

void NumericEditorDialog::showEditor()
{
    const ScopedFlag showing(m_showing);
    m_scroll->setValue(m_editor.scrollValue());
    const QString text = toQt(m_editor.text());
    // Only a differing text is written, so an unchanged text box is left as the author has it.
    if (m_text->text() != text)
        m_text->setText(text);
}

} // namespace bd
