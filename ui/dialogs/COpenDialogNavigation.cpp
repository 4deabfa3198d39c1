#include "ui/dialogs/COpenDialog.h"

#include "ui/dialogs/Ui_COpenDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>

namespace
{
// The parent folder of a path, or empty at the root, where there is none.
QString ParentFolder(const QString& strPath)
{
    QDir cDir(strPath);
    if (cDir.isRoot() || !cDir.cdUp())
        return {};
    return cDir.absolutePath();
}
} // namespace

QString COpenDialog::GetCurrentDir() const
{
    const QModelIndexList aSelected = m_pUi->m_pCurrent->selectionModel()->selectedIndexes();
    const QString strPath =
        aSelected.isEmpty() ? QString() : aSelected.first().data(QFileSystemModel::FilePathRole).toString();
    return strPath.isEmpty() ? QString("/") : strPath;
}

void COpenDialog::ChangeDir(QString strPath)
{
    if (strPath != GetCurrentDir())
    {
        const QModelIndex cIndex = m_pFolderModel->index(strPath, 0);
        connect(m_pFolderModel, &QFileSystemModel::directoryLoaded, this, &COpenDialog::ScrollToCurrent,
                Qt::UniqueConnection);
        m_pUi->m_pCurrent->selectionModel()->select(cIndex,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_pUi->m_pCurrent->scrollTo(cIndex, QAbstractItemView::PositionAtTop);
    }
    m_pUi->m_pCustomPath->setText(strPath);
    m_pUi->m_pDirectoryView->SetDirectory(strPath, CurrentFilter());
    SetUpViewScrolling();
    UpdateGUI();
}

void COpenDialog::SetUpViewScrolling()
{
    const CDirectoryView& cView = *m_pUi->m_pDirectoryView;
    QScrollBar* pBar = m_pUi->m_pViewScroll->verticalScrollBar();
    pBar->setValue(0);
    pBar->setMaximum(cView.height());
    pBar->setPageStep(std::max(10, m_pUi->m_pViewScroll->height() - 10));
    int nRows = cView.m_nRows;
    if (cView.m_eType != CDirectoryView::eDetails)
        nRows *= 10;
    const int nStep = nRows > 3 ? cView.height() / nRows / 2 : cView.height();
    pBar->setSingleStep(std::max(1, nStep));
}

void COpenDialog::CurrentClicked(const QModelIndex& cIndex)
{
    const bool bTree = sender() == m_pUi->m_pCurrent;
    const QString strPath = cIndex.data(bTree ? int(QFileSystemModel::FilePathRole) : int(Qt::UserRole)).toString();
    if (strPath.isEmpty() || !QFileInfo::exists(strPath) || strPath == m_pUi->m_pDirectoryView->m_strDirectory)
        return;
    m_aBack.append(m_pUi->m_pDirectoryView->m_strDirectory);
    ChangeDir(strPath);
}

void COpenDialog::CurrentClicked(QString strPaths)
{
    CurrentClicked(QStringList{strPaths});
}

void COpenDialog::CurrentClicked(QStringList aPaths)
{
    for (const QString& strPath : aPaths)
    {
        if (QFileInfo(strPath).isDir())
        {
            m_aBack.append(m_pUi->m_pDirectoryView->m_strDirectory);
            ChangeDir(strPath);
            return;
        }
    }
    m_aSelected = aPaths;
    accept();
}

void COpenDialog::ChangeDirUp()
{
    const QString strParent = ParentFolder(GetCurrentDir());
    if (strParent.isEmpty())
        return;
    m_aBack.append(m_pUi->m_pDirectoryView->m_strDirectory);
    ChangeDir(strParent);
}

void COpenDialog::Back()
{
    if (m_aBack.isEmpty())
        return;
    m_aForward.append(GetCurrentDir());
    ChangeDir(m_aBack.takeLast());
}

void COpenDialog::Forward()
{
    if (m_aForward.isEmpty())
        return;
    m_aBack.append(GetCurrentDir());
    ChangeDir(m_aForward.takeLast());
}

void COpenDialog::Open()
{
    const QStringList aSelected = m_pUi->m_pDirectoryView->GetSelected();
    if (!aSelected.isEmpty())
        CurrentClicked(aSelected);
}

void COpenDialog::CustomPathChanged()
{
    const QFileInfo cTyped(m_pUi->m_pCustomPath->text());
    if (cTyped.exists())
        CurrentClicked(QStringList{cTyped.absoluteFilePath()});
}

void COpenDialog::UpdateGUI()
{
    m_pUi->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!m_pUi->m_pDirectoryView->GetSelected().isEmpty());
    m_pUi->m_pBack->setEnabled(!m_aBack.isEmpty());
    m_pUi->m_pForward->setEnabled(!m_aForward.isEmpty());
    m_pUi->m_pUp->setEnabled(!ParentFolder(GetCurrentDir()).isEmpty());
}

void COpenDialog::ScrollToCurrent(QString)
{
    QCoreApplication::processEvents();
    disconnect(m_pFolderModel, &QFileSystemModel::directoryLoaded, this, &COpenDialog::ScrollToCurrent);
    m_pUi->m_pCurrent->scrollTo(m_pFolderModel->index(GetCurrentDir(), 0), QAbstractItemView::PositionAtTop);
}
