#pragma once
// The HTTP library (libcurl), loaded the first time a transfer needs it rather than with the game: it
// brings some thirty libraries of its own (TLS, compression, name lookups, directory services), whose
// loading every start would otherwise pay before its first frame, online or not.

#include <curl/curl.h>

#include <string>

namespace wf::net {

struct CurlLibrary {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// The library, loaded and set up once (from any thread); null when it cannot be loaded, with the reason
// in error (the same reason on every later call).
const CurlLibrary* Curl(std::string* error = nullptr);

}  // namespace wf::net
