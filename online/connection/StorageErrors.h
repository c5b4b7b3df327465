#pragma once
// The two errors of the game server's storage that callers tell apart: an object that is not there, and
// stored objects that do not fit together (a save whose blocks are missing or too many).

#include <stdexcept>
#include <string>

namespace wf::online {

class StorageObjectNotFoundException : public std::runtime_error {
public:
    StorageObjectNotFoundException(const std::string& collection, const std::string& key)
        : std::runtime_error("There is no object with key '" + key + "' in collection '" + collection +
                             "'.") {}
};

class DataConsistencyException : public std::runtime_error {
public:
    explicit DataConsistencyException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace wf::online
