#pragma once

// A POSIX file descriptor owned by one scope, for the POSIX file pieces (PosixFileSaving.cpp,
// PosixFileReading.cpp); a Windows build needs none, its files hold a HANDLE of their own.
#include <unistd.h>

namespace kalidor {

class PosixDescriptor {
public:
    explicit PosixDescriptor(int fd = -1)
        : m_fd(fd)
    {}
    ~PosixDescriptor() { reset(); }
    PosixDescriptor(const PosixDescriptor&) = delete;
    PosixDescriptor& operator=(const PosixDescriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, telling whether the system took it (a network file system reports late write
    // errors here).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

} // namespace kalidor
