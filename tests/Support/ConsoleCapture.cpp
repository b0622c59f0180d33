/*
 * Gathers stdout through GoogleTest's capture, appending each captured stretch to one text.
 */
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdio>

ConsoleCapture::ConsoleCapture()
{
    std::fflush(stdout);
    testing::internal::CaptureStdout();
}

ConsoleCapture::~ConsoleCapture()
{
    Collect();
}

void ConsoleCapture::Collect()
{
    std::fflush(stdout);
    text += testing::internal::GetCapturedStdout();
}

const std::string& ConsoleCapture::Text()
{
    Collect();
    // Collecting ended the capture, so another must start here.
    testing::internal::CaptureStdout();
    return text;
}
