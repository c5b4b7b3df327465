/*
 * Sorts a stored failure by rethrowing it and catching by type, which is how InvokeWithRetry
 * learns whether another attempt is worthwhile.
 */
#include "online/nakama/Retry.h"

#include "engine/net/HttpClient.h"
#include "online/nakama/ApiResponseException.h"

namespace wf::online::nakama {

bool IsTransient(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiResponseException& e) {
        const long status = e.StatusCode();
        // Other statuses, 404 or 501 for instance, count as final.
        return status == 500 || status == 502 || status == 503 || status == 504;
    } catch (const net::HttpRequestException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace wf::online::nakama
