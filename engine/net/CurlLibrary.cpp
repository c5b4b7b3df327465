/*
 * Opens libcurl on the first call of Curl, looks up by name the functions CurlLibrary lists, and
 * keeps the result, good or bad, in one static Loaded. Load stops at the first step that fails and
 * leaves its reason in error. Only when every step has passed does ok turn true, so a caller gets
 * either a full table or null.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace wf::net {

namespace {

struct Loaded {
    CurlLibrary library{};
    bool ok = false;
    std::string error;
};

// F is deduced from out, so each lookup is cast to the type its curl function is declared with.
template <class F>
bool Find(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) error = std::string("the HTTP library has no ") + name;
    return out != nullptr;
}

Loaded Load() {
    Loaded loaded;
    // The library of the soname the game was built against; it stays loaded until the process ends.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error =
            std::string("the HTTP library (libcurl.so.4) could not be loaded: ") + (why ? why : "");
        return loaded;
    }
    // Needed only during the load, so it is not part of the table.
    decltype(&curl_global_init) globalInit = nullptr;
    CurlLibrary& l = loaded.library;
    if (!Find(handle, "curl_global_init", globalInit, loaded.error) ||
        !Find(handle, "curl_easy_init", l.easy_init, loaded.error) ||
        !Find(handle, "curl_easy_setopt", l.easy_setopt, loaded.error) ||
        !Find(handle, "curl_easy_perform", l.easy_perform, loaded.error) ||
        !Find(handle, "curl_easy_getinfo", l.easy_getinfo, loaded.error) ||
        !Find(handle, "curl_easy_cleanup", l.easy_cleanup, loaded.error) ||
        !Find(handle, "curl_easy_strerror", l.easy_strerror, loaded.error) ||
        !Find(handle, "curl_slist_append", l.slist_append, loaded.error) ||
        !Find(handle, "curl_slist_free_all", l.slist_free_all, loaded.error))
        return loaded;
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.error = "the HTTP library could not be set up";
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

}  // namespace

const CurlLibrary* Curl(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    // Threads that come during the load wait here; afterwards loaded is only read, which needs no
    // lock.
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace wf::net
