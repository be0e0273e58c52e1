#pragma once

#include <QString>

#include <cstdint>

// Names a target (".tgt") or curve (".crv") file for the display object's file operations. A new object serves one
// operation.
class CLumoraTarget {
public:
    CLumoraTarget() = default;

    // The file's absolute path in the platform's native form; pathStyle is always 1.
    void SetFSSpec(const QString& spec, int64_t pathStyle);

    const QString& Path() const { return mPath; }
    int64_t PathStyle() const { return mPathStyle; }

private:
    QString mPath;
    int64_t mPathStyle = 1;
};
