#include <curl/curl.h>
#include <xmlrpc-c/base.hpp>
#include <xmlrpc-c/xml.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

// A function both xmlrpc-c's parser and libexpat export; the program's own calls take xmlrpc-c's.
extern "C" void XML_SetHashSalt();

namespace {

bool isLoaded(const char* soname)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

// This program links the gateway as kavra-client does: libcurl and xmlrpc-c come in at their first
// call, and every kind of call the gateway makes goes through the stand-ins unchanged.
TEST(LoadOnFirstUse, GatewayLibrariesComeInAtTheirFirstCallAndTakeEveryKindOfCall)
{
    EXPECT_FALSE(isLoaded("libcurl.so.4"));
    EXPECT_FALSE(isLoaded("libxmlrpc++.so.8"));

    // Plain and variadic C calls (pointer, long and pointer-to-result arguments).
    CURL* handle = curl_easy_init();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(isLoaded("libcurl.so.4"));
    EXPECT_FALSE(isLoaded("libxmlrpc++.so.8"));
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_URL, "http://127.0.0.1:1/"), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, 2000L), CURLE_OK);
    const CURLcode result = curl_easy_perform(handle);
    EXPECT_EQ(result, CURLE_COULDNT_CONNECT);
    EXPECT_STREQ(curl_easy_strerror(result), "Couldn't connect to server");
    long responseCode = -1;
    EXPECT_EQ(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &responseCode), CURLE_OK);
    EXPECT_EQ(responseCode, 0);
    curl_easy_cleanup(handle);

    // C++ members, a floating-point argument, a returned object, and an exception thrown inside.
    xmlrpc_c::paramList params;
    params.add(xmlrpc_c::value_double(1.5));
    params.add(xmlrpc_c::value_string("Kavra"));
    std::string call;
    xmlrpc_c::xml::generateCall("presentmentInquiry", params, &call);
    EXPECT_TRUE(isLoaded("libxmlrpc++.so.8"));
    EXPECT_NE(call.find("<methodName>presentmentInquiry</methodName>"), std::string::npos) << call;
    EXPECT_NE(call.find("<double>1.5</double>"), std::string::npos) << call;
    EXPECT_NE(call.find("<string>Kavra</string>"), std::string::npos) << call;
    xmlrpc_c::rpcOutcome outcome;
    EXPECT_THROW(xmlrpc_c::xml::parseResponse("not an answer", &outcome), std::exception);
}

// The stand-ins serve the program's own calls only: a shared library that calls a function of the
// same name (fontconfig calls libexpat's XML_SetHashSalt) still reaches its own library.
TEST(LoadOnFirstUse, OtherLibrariesDoNotReachTheStandIns)
{
    EXPECT_NE(dlsym(RTLD_DEFAULT, "XML_SetHashSalt"), reinterpret_cast<void*>(&XML_SetHashSalt));
}
