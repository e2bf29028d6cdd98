// How an operation on a shared project ended.
#pragma once

/// The numbers appear in messages and traces.
enum class ServerResult {
    Success = 0,
    NotAServerProject = -5,
    OpenFailed = -6,
    FileLocked = -7,
    FileOperationFailed = -8,
    AlreadyLocked = -9, ///< by this client
    LocksDiffer = -11,
    NoSuchItem = -12,
    LockedByOther = -13,
    NoItems = -14,
    ClientFileLocked = -15,
    WrongScheme = -16,
    DifferentProject = -17,
    Cancelled = -18,
    SafetyBatchNotCreated = -19,
    SaveFailed = -20,
    SafetyBatchFailed = -21,
    OutdatedClientFile = -22, ///< older than the last change of its client to the server file
    ServerFileBehind = -23,   ///< lacks changes that the client file has sent to it
};
