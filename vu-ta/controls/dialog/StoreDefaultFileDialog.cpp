#include "vu-ta/controls/dialog/StoreDefaultFileDialog.h"

#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "vu-ta/controls/ReplaceAllWords.h"

namespace {

std::wstring folderOf(const std::wstring& file)
{
    FilePathString path(file);
    path << L"..";
    return path.getWindowsPath();
}

} // namespace

CStoreDefaultFileDialog::CStoreDefaultFileDialog(win::FileDialogOptions options, std::wstring& rememberedFolder)
    : m_options(std::move(options)), m_rememberedFolder(rememberedFolder)
{
    replaceAllWords(m_rememberedFolder, L"/", L"\\");
    m_options.initialFolder = m_rememberedFolder;
    if (FileSystem::existsFile(m_options.fileName)) {
        m_options.initialFolder = folderOf(m_options.fileName);
        if (!m_options.initialFolder.ends_with(L'\\')) m_options.initialFolder += L'\\';
    }
    m_options.fileName = FileSystem::getFileName(m_options.fileName);
}

int CStoreDefaultFileDialog::DoModal(HWND parent)
{
    const std::optional<std::wstring> chosen = win::chooseFile(parent, m_options);
    if (!chosen) return IDCANCEL;
    m_path = *chosen;
    m_rememberedFolder = folderOf(m_path);
    return IDOK;
}
