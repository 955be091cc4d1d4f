#pragma once
// The export details dialog: name, creator and description of a texture-mod
// file. The texts reach their targets, and the accepted flag is set, only
// when the user presses Save; any other way of closing leaves both alone.

#include <QDialog>

#include <string>

class QLineEdit;

namespace vx {

class CHoverButton;
class CLimitedTextEdit;

class CExport : public QDialog {
    Q_OBJECT

public:
    // defaultCreator: the creator the dialog offers.
    explicit CExport(const std::string& defaultCreator, QWidget* parent = nullptr);

    // Where Save copies the three texts; accepted is cleared here and set by Save.
    void SetTargets(std::string* name, std::string* creator, std::string* description, bool* accepted);

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* CreatorEdit() const { return m_creatorEdit; }
    CLimitedTextEdit* DescriptionEdit() const { return m_descriptionEdit; }
    CHoverButton* CloseButton() const { return m_closeButton; }
    CHoverButton* SaveButton() const { return m_saveButton; }
    CHoverButton* CancelButton() const { return m_cancelButton; }

    // Copies the texts into the targets, sets the accepted flag and closes.
    void OnSave();

private:
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_creatorEdit = nullptr;
    CLimitedTextEdit* m_descriptionEdit = nullptr;
    CHoverButton* m_closeButton = nullptr;
    CHoverButton* m_saveButton = nullptr;
    CHoverButton* m_cancelButton = nullptr;
    std::string* m_name = nullptr;
    std::string* m_creator = nullptr;
    std::string* m_description = nullptr;
    bool* m_accepted = nullptr;
};

}  // namespace vx
