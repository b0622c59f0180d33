/*
 * Tests that only http and https addresses are handed to the system's opener, and that each
 * arrives as a single unchanged argument. FakeLinkOpener stands in for xdg-open, and Calls returns
 * the argument lists it was started with.
 */
#include "Library/Platform/System/LinkOpener.h"
#include "Support/FakeLinkOpener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(LinkOpener, OnlyWebAddressesAreOpened)
{
    const struct
    {
        const char* address;
        bool web;
    } cases[] = { { "http://example.org/", true }, { "HTTPS://example.org/", true }, { "https:/x", false },
        { "file:///etc/passwd", false }, { "javascript:alert(1)", false }, { "-e http://x", false }, { "", false } };
    for (const auto& c : cases)
        EXPECT_EQ(LinkOpener::IsWebAddress(c.address), c.web) << c.address;
    EXPECT_FALSE(LinkOpener::IsWebAddress(nullptr));

    FakeLinkOpener opener;
    EXPECT_EQ(LinkOpener::Open("file:///etc/passwd"), LinkOpener::Refused);
    EXPECT_TRUE(opener.Calls(0).empty()) << "nothing was started for it";
}

// The address reaches xdg-open as one argument, exactly as it stands: no
// shell ever sees it, so its shell characters do nothing.
TEST(LinkOpener, AnAddressWithShellCharactersIsOneArgumentAndRunsNothing)
{
    FakeLinkOpener opener;
    // This file would appear if a shell ran one of the touch commands in the address.
    const std::string touched = (opener.Folder() / "touched").string();
    const std::string address = "https://example.org/a;touch " + touched + " $(touch " + touched + ")`touch " + touched
        + "`|touch " + touched + "&x='\"";
    ASSERT_EQ(LinkOpener::Open(address.c_str()), 0);
    const auto calls = opener.Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string> { address });
    EXPECT_FALSE(std::filesystem::exists(touched));
}

TEST(LinkOpener, AMissingOpenerIsReportedWithTheSystemsError)
{
    FakeLinkOpener opener;
    std::filesystem::remove(opener.Folder() / "bin" / "xdg-open");
    // PATH is narrowed to the emptied folder so that an xdg-open installed on the machine is not
    // found instead.
    setenv("PATH", (opener.Folder() / "bin").c_str(), 1); // the opener puts it back
    EXPECT_EQ(LinkOpener::Open("https://example.org/"), ENOENT);
}

} // namespace
