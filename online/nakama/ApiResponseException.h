#pragma once
// An error answer of the game server: the HTTP status, and from its body ({"code": <gRPC status>,
// "message": ...}) the gRPC status code and the message. A body that is not such an object leaves the
// code at -1 and the message at the body's text.

#include <stdexcept>
#include <string>

namespace wf::online::nakama {

class ApiResponseException : public std::runtime_error {
public:
    ApiResponseException(long statusCode, std::string message, int grpcStatusCode)
        : std::runtime_error(message),
          _statusCode(statusCode),
          _grpcStatusCode(grpcStatusCode),
          _message(std::move(message)) {}
    long StatusCode() const { return _statusCode; }
    int GrpcStatusCode() const { return _grpcStatusCode; }
    const std::string& Message() const { return _message; }

    // The exception for an error answer's status and body.
    static ApiResponseException FromAnswer(long statusCode, const std::string& body);

private:
    long _statusCode;
    int _grpcStatusCode;
    std::string _message;
};

// The gRPC status codes the server's error answers carry.
namespace GrpcCode {
inline constexpr int InvalidArgument = 3;
inline constexpr int NotFound = 5;
inline constexpr int PermissionDenied = 7;
inline constexpr int FailedPrecondition = 9;
inline constexpr int Internal = 13;
inline constexpr int Unavailable = 14;
inline constexpr int Unauthenticated = 16;
}  // namespace GrpcCode

}  // namespace wf::online::nakama
