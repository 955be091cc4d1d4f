#include "ui/FileDialogProvider.h"

#include <QFileDialog>

namespace vx {

QString CFileDialogProvider::GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

}  // namespace vx
