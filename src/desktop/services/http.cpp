#include "desktop/services/http.h"

#include "desktop/c_handle.h"
#include "engine/address.h"

#include <curl/curl.h>

namespace quobble {
namespace {

std::size_t discard(char* /*data*/, std::size_t size, std::size_t count, void* /*sink*/) {
    return size * count;
}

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
    const CHandle<CURL, curl_easy_cleanup> handle(curl_easy_init());
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, request.address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Otherwise a name server that doesn't answer is waited for beyond the time-out.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    if (request.form)
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.form->c_str());

    curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status == 0 ? std::nullopt : std::optional(status);
}

} // namespace quobble
