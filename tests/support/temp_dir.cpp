/*
 * Gives each test its own folder, made unique by mkdtemp and removed recursively on destruction;
 * write, read and exists all resolve names through file.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace bd::test {

TempDir::TempDir()
{
    std::string templ = (fs::temp_directory_path() / "bdtest-XXXXXX").string();
    // mkdtemp fills the X's in place, so templ then holds the folder's real name.
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = templ;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form keeps the destructor from throwing.
    fs::remove_all(m_path, ec);
}

std::string TempDir::file(std::string_view relative) const
{
    return m_path + "/" + std::string(relative);
}

void TempDir::write(std::string_view relative, std::string_view bytes) const
{
    const fs::path p = file(relative);
    // Parent folders are made first, so names such as "shared/a.txt" work in a fresh folder.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string TempDir::read(std::string_view relative) const
{
    std::ifstream in(file(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::exists(std::string_view relative) const
{
    return fs::exists(file(relative));
}

} // namespace bd::test
