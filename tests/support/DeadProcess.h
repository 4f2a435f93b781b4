#ifndef TESTS_SUPPORT_DEADPROCESS_H
#define TESTS_SUPPORT_DEADPROCESS_H

// A process id that no process holds: a child that has ended and been reaped. Its id is free until the
// system hands it out again, which takes a wrap of the whole id range.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

#endif
