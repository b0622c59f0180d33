/*
 * Answers with string literals fixed at compile time, so callers neither free them nor wait for
 * any setup.
 */
#include "Library/Platform/System/BuildInfo.h"

namespace BuildInfo {

const char* GetProductLabel()
{
    return "Fenhaven Linux x86-64";
}

const char* GetVersionLabel()
{
    return "Version 1.0";
}

const char* GetBuildDate()
{
    // The preprocessor fills these in when this source file is compiled; rebuilding other files
    // alone leaves them unchanged.
    return __DATE__ " [" __TIME__ "] ";
}

const char* GetBuildNumber()
{
    return "1";
}

const char* GetChangeList()
{
    // Builds come from one branch without change-list numbers; 0 says so.
    return "CL0";
}

const char* GetCompiler()
{
#if defined(__clang__)
    // Tested before __GNUC__ because clang defines that macro too.
    return "clang " __clang_version__;
#elif defined(__GNUC__)
    return "g++ " __VERSION__;
#else
    return "unknown compiler";
#endif
}

const char* GetBuildType()
{
#ifdef NDEBUG
    return "Release";
#else
    return "Debug";
#endif
}

} // namespace BuildInfo
