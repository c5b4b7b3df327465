#pragma once
// Failures of content operations; each text says which key, bundle or answer was at fault.

#include <stdexcept>

namespace wf {

class ContentException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A key that no loaded catalogue knows, an empty key, or a key of the wrong kind for the request.
class InvalidContentKeyException : public ContentException {
public:
    using ContentException::ContentException;
};
// A bundle or catalogue that could not be fetched, or whose bytes did not verify.
class ContentDownloadException : public ContentException {
public:
    using ContentException::ContentException;
};
// A bundle on disk whose bytes no longer match its catalogue when it is loaded; a cached copy is removed
// with it, so the content counts as not downloaded from then on.
class ContentIntegrityException : public ContentDownloadException {
public:
    using ContentDownloadException::ContentDownloadException;
};

}  // namespace wf
