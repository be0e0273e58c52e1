// Takes the named mutex given as the first argument, prints "held" and sleeps until it is killed (or a minute has
// passed, so that a test that dies early leaves nothing behind for long).
#include "platform/framework/NamedMutex.h"

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: NamedMutexHolder <name>\n");
        return 2;
    }
    framework::NamedMutex mutex(QString::fromLocal8Bit(argv[1]));
    if (!mutex.TryEnter()) {
        std::printf("busy\n");
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (int i = 0; i < 60; ++i)
        sleep(1);
    return 0;
}
