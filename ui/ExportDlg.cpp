/*
 * Builds the export dialog over its skin bitmap: two line edits filled with the default name and
 * the given creator, a limited description edit, and close, save and cancel buttons. Save copies
 * the texts only into targets given earlier through SetTargets. With null targets, Save only
 * closes the dialog. Each text passes through the texture-mod field fitters before it is stored
 * and the accepted flag is set. Close and Cancel just close the dialog.
 */
#include "ui/ExportDlg.h"

#include "texmod/ExportFields.h"
#include "ui/HoverButton.h"
#include "ui/LimitedTextEdit.h"
#include "ui/ResourceIds.h"
#include "ui/Skin.h"
#include "ui/SkinnedEdit.h"

#include <QLineEdit>

namespace vx {

namespace {

// Typing limits; what is stored is cut to the file's fields.
constexpr int kNameLimit = 28;
constexpr int kCreatorLimit = 28;
constexpr int kDescriptionLimit = 62;

}  // namespace

CExport::CExport(const std::string& defaultCreator, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("VX Export"));
    CWindowSkin::AttachSingleBitmap(*this, kExportBackgroundBitmap, kExportSize, kDialogDragStrip);

    // The line edits' limits bound typing only; OnSave still fits the stored name and creator to
    // their fields.
    m_nameEdit = CreateSkinnedLineEdit(*this, kExportNameField, kNameLimit);
    m_nameEdit->setText(QString::fromUtf8(kDefaultTexModName));
    m_creatorEdit = CreateSkinnedLineEdit(*this, kExportCreatorField, kCreatorLimit);
    m_creatorEdit->setText(QString::fromStdString(defaultCreator));
    m_descriptionEdit = new CLimitedTextEdit(this);
    PlaceOverBox(*m_descriptionEdit, kExportDescriptionField);
    m_descriptionEdit->SetLimit(kDescriptionLimit);

    m_closeButton = new CHoverButton;
    m_closeButton->CreateButton(kDialogCloseButton, kCloseButtonBitmaps, this, [this](int) { close(); });
    m_saveButton = new CHoverButton;
    m_saveButton->CreateButton(
        QPoint(81, 183), kSaveTextButtonBitmaps, this, [this](int) { OnSave(); }, 1);
    m_cancelButton = new CHoverButton;
    m_cancelButton->CreateButton(
        QPoint(140, 183), kCancelTextButtonBitmaps, this, [this](int) { close(); }, 2);

    // The labels are part of the background picture, so screen readers
    // learn the controls' names from here.
    m_nameEdit->setAccessibleName(QStringLiteral("Name"));
    m_creatorEdit->setAccessibleName(QStringLiteral("Creator"));
    m_descriptionEdit->setAccessibleName(QStringLiteral("Description"));
    m_closeButton->setAccessibleName(QStringLiteral("Close"));
    m_saveButton->setAccessibleName(QStringLiteral("Save"));
    m_cancelButton->setAccessibleName(QStringLiteral("Cancel"));
}

void CExport::SetTargets(std::string* name, std::string* creator, std::string* description, bool* accepted) {
    m_name = name;
    m_creator = creator;
    m_description = description;
    m_accepted = accepted;
    // Clearing the flag here means a dialog closed any way other than Save reports not accepted,
    // even if the flag was true before.
    if (m_accepted != nullptr) *m_accepted = false;
}

void CExport::OnSave() {
    // Each target is checked on its own, so a caller may collect only some of the texts.
    if (m_name != nullptr) *m_name = FitTexModName(m_nameEdit->text().toStdString());
    if (m_creator != nullptr) *m_creator = FitTexModCreator(m_creatorEdit->text().toStdString());
    // The description is taken as plain text, with the LF breaks the edit holds.
    if (m_description != nullptr) *m_description = FitTexModDescription(m_descriptionEdit->toPlainText().toStdString());
    if (m_accepted != nullptr) *m_accepted = true;
    // close() comes last, so the targets are already filled when the dialog's closing is seen.
    close();
}

}  // namespace vx
