/*
 * Wraps the real file system so tests can inject failures and inspect calls. Each operation checks
 * the failure list first. A match short-circuits the && so the disk is never touched. The outcome,
 * real or injected, is appended to calls and then returned.
 */
#include "FakeFileSystem.h"

#include <algorithm>

namespace px {

bool FakeFileSystem::exists(const QString& path) {
    return record(Op::Exists, path, {}, !fails(Op::Exists, path, {}) && disk_.exists(path));
}

bool FakeFileSystem::copy(const QString& from, const QString& to) {
    return record(Op::Copy, from, to, !fails(Op::Copy, from, to) && disk_.copy(from, to));
}

bool FakeFileSystem::rename(const QString& from, const QString& to) {
    return record(Op::Rename, from, to, !fails(Op::Rename, from, to) && disk_.rename(from, to));
}

bool FakeFileSystem::replace(const QString& from, const QString& to) {
    return record(Op::Replace, from, to, !fails(Op::Replace, from, to) && disk_.replace(from, to));
}

bool FakeFileSystem::remove(const QString& path) {
    return record(Op::Remove, path, {}, !fails(Op::Remove, path, {}) && disk_.remove(path));
}

void FakeFileSystem::failOn(Op op, const QString& path) {
    failures_.push_back({op, path});
}

bool FakeFileSystem::fails(Op op, const QString& path, const QString& target) const {
    return std::any_of(failures_.begin(), failures_.end(), [&](const Failure& failure) {
        // For example, failOn(Copy, "b") fails copy("a","b") and copy("b","c") but not
        // copy("a","c"). failOn(Copy) fails every copy. For exists and remove the target is empty,
        // so only the path can match. Duplicate entries change nothing.
        return failure.op == op && (failure.path.isEmpty() || failure.path == path ||
                                    (!target.isEmpty() && failure.path == target));
    });
}

bool FakeFileSystem::record(Op op, const QString& path, const QString& target, bool result) {
    calls.push_back({op, path, target, result});
    return result;
}

} // namespace px
