// What the running program was built from, for the about box, crash notes
// and the log: fixed texts compiled in, each valid for the whole run.
// Safe to call from any thread.
#pragma once

namespace BuildInfo {

// The product and the platform, such as "Fenhaven Linux x86-64".
const char* GetProductLabel();
// "Version " followed by the project's version.
const char* GetVersionLabel();
// When this file was compiled, in the form "Dec 12 2008 [13:15:52] ".
const char* GetBuildDate();
// The build number; builds are not numbered here, so always "1".
const char* GetBuildNumber();
// "CL" followed by the change list the build was made from.
const char* GetChangeList();
// The compiler and its version.
const char* GetCompiler();
// "Release" or "Debug".
const char* GetBuildType();

} // namespace BuildInfo
