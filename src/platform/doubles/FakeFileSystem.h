#pragma once

#include "platform/FileSystem.h"
#include "platform/QtFileSystem.h"

#include <vector>

namespace px {

// Does the real work on disk (tests point it at temporary folders) but can be told to
// fail an operation, for every path or for one, and records every call.
class FakeFileSystem final : public FileSystem {
public:
    enum class Op { Exists, Copy, Rename, Remove, Replace };
    struct Call {
        Op op;
        QString path;   // the path, or the source of a copy, rename or replace
        QString target; // the target of a copy, rename or replace, else empty
        bool result;
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool exists(const QString& path) override;
    bool copy(const QString& from, const QString& to) override;
    bool rename(const QString& from, const QString& to) override;
    bool replace(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;

    // From now on `op` fails without touching the disk: for every path when `path` is
    // empty, else only when `path` is its path, source or target.
    // A failing exists() answers false.
    void failOn(Op op, const QString& path = {});
    void clearFailures() { failures_.clear(); }

    // Every call, in order.
    std::vector<Call> calls;

private:
    struct Failure {
        Op op;
        QString path;
    };
    bool fails(Op op, const QString& path, const QString& target) const;
    bool record(Op op, const QString& path, const QString& target, bool result);

    QtFileSystem disk_;
    std::vector<Failure> failures_;
};

} // namespace px
