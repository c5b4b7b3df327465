/*
 * Keeps the values in memory and marks them dirty only when a setter really changes one; no setter
 * writes the file, so a change lasts past this run only after a later Save.
 */
#include "online/client/NakamaClientData.h"

#include "engine/system/Log.h"

namespace wf::online {

void NakamaClientData::SetAuthToken(std::optional<std::string> token) {
    if (token == _authToken) return;
    _authToken = std::move(token);
    _isDirty = true;
}

void NakamaClientData::SetRefreshToken(std::optional<std::string> token) {
    if (token == _refreshToken) return;
    _refreshToken = std::move(token);
    _isDirty = true;
}

std::string NakamaClientData::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!_customData) return defaultValue;
    auto it = _customData->find(key);
    return it == _customData->end() ? defaultValue : it->second;
}

void NakamaClientData::SetString(const std::string& key, const std::string& value) {
    if (!_customData) _customData.emplace();
    // An absent key differs from a stored empty string: setting "" on a new key adds it and marks
    // the data dirty.
    auto it = _customData->find(key);
    if (it != _customData->end() && it->second == value) return;
    (*_customData)[key] = value;
    _isDirty = true;
}

void NakamaClientData::Save(bool force) {
    // The lock keeps the provider alive through the write; once it is gone, even a forced save
    // does nothing.
    auto provider = _provider.lock();
    if (!provider || !(force || _isDirty)) return;
    try {
        provider->Save();
        _isDirty = false;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The game-server client's data could not be saved: ") + e.what());
    }
}

}  // namespace wf::online
