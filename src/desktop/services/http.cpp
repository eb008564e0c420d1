#include "desktop/services/http.h"

#include "desktop/late_library.h"
#include "engine/address.h"

#include <curl/curl.h>

#include <memory>

namespace quobble {
namespace {

std::size_t discard(char* /*data*/, std::size_t size, std::size_t count, void* /*sink*/) {
    return size * count;
}

#define QUOBBLE_TRANSFER_FUNCTIONS(X)                                                                                  \
    X(init, curl_easy_init)                                                                                            \
    X(setopt, curl_easy_setopt)                                                                                        \
    X(perform, curl_easy_perform)                                                                                      \
    X(getinfo, curl_easy_getinfo)                                                                                      \
    X(cleanup, curl_easy_cleanup)

/// The transfer library and the thirty libraries of encryption and protocols that it needs take megabytes, and
/// most runs never ask for an address. So it is loaded only for the first request.
struct Transfers {
    static constexpr const char* soname = "libcurl.so.4";
    static constexpr std::string_view without = "the network cannot be used";

    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_TRANSFER_FUNCTIONS)
};

} // namespace

std::string encodeForm(const FormFields& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        if (!form.empty())
            form += '&';
        form += percentEncode(name) + '=' + percentEncode(value);
    }
    return form;
}

std::optional<long> send(const HttpRequest& request) {
    const auto* library = lateFunctions<Transfers>();
    if (!library)
        return std::nullopt;
    const std::unique_ptr<CURL, decltype(library->cleanup)> handle(library->init(), library->cleanup);
    CURL* curl = handle.get();
    const auto set = [&](CURLoption option, auto value) { library->setopt(curl, option, value); };
    set(CURLOPT_URL, request.address.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise a name server that doesn't answer is waited for beyond the time-out.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_WRITEFUNCTION, discard);
    if (request.form)
        set(CURLOPT_POSTFIELDS, request.form->c_str());

    library->perform(curl);
    long status = 0;
    library->getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status == 0 ? std::nullopt : std::optional(status);
}

} // namespace quobble
