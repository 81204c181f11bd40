#pragma once

#include <string>
#include <string_view>

namespace bd::test {

// A fresh folder below the system's temporary folder, removed with everything in it when the
// object goes. Paths given to the helpers are relative to it and use "/".
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return m_path; } // without a trailing separator
    std::string folder() const { return m_path + "/"; } // with one, as the working folder is held
    std::string file(std::string_view relative) const;
    void write(std::string_view relative, std::string_view bytes) const;
    std::string read(std::string_view relative) const;
    bool exists(std::string_view relative) const;

private:
    std::string m_path;
};

} // namespace bd::test
