#pragma once

namespace bd {

// Sets a flag for as long as it lives and then gives back the value it had, so that a nested
// update cannot clear an outer one's guard. Every two-way binding between a view and the model
// guards its echo with one.
class ScopedFlag
{
public:
    explicit ScopedFlag(bool &flag, bool value = true) : m_flag(flag), m_previous(flag) { m_flag = value; }
    ~ScopedFlag() { m_flag = m_previous; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

} // namespace bd
