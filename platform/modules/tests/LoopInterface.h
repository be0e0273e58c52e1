#pragma once

// The interface of the loader tests' module.
struct LoopInterface {
    static constexpr const char* kModule = "looptest";
    static constexpr int kVersion = 1;
    int (*twice)(int);
};

// The same module asked for by a program of another interface version.
struct LoopInterfaceOther {
    static constexpr const char* kModule = "looptest";
    static constexpr int kVersion = 2;
    int (*twice)(int);
};
