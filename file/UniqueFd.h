/*
 * Owns one file descriptor, -1 when empty, closing it on destruction, on Reset, and before a move
 * assignment takes another's; it moves but never copies, and Release hands the descriptor back
 * without closing it.
 */
#pragma once
#include <unistd.h>

// An open file descriptor closed on every way out of its scope.
class CUniqueFd
{
public:
    CUniqueFd() = default;
    explicit CUniqueFd(int fd) : m_fd(fd) {}
    ~CUniqueFd() { Reset(); }
    CUniqueFd(CUniqueFd&& other) noexcept : m_fd(other.Release()) {}
    CUniqueFd& operator=(CUniqueFd&& other) noexcept
    {
        // Guards against self-move, which would otherwise close the descriptor it then keeps.
        if (this != &other)
        {
            Reset();
            m_fd = other.Release();
        }
        return *this;
    }
    CUniqueFd(const CUniqueFd&) = delete;
    CUniqueFd& operator=(const CUniqueFd&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};
