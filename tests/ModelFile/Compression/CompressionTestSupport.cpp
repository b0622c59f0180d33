/*
 * Picks the compressor's errors out of the captured log and builds the sample inputs of the tests.
 * The corpus is made on the first call and handed out by reference, so later callers read the same
 * bytes without building them again.
 */
#include "CompressionTestSupport.h"

std::vector<std::string> CompressionTest::CompressorErrors() const
{
    std::vector<std::string> errors;
    for (const LoggedMessage& message : Messages()) {
        if (message.type == SinewErrorLogMessage && message.origin == SinewCompressorLogMessage)
            errors.push_back(message.text);
    }
    return errors;
}

const std::vector<CorpusEntry>& Corpus()
{
    static const std::vector<CorpusEntry> corpus = [] {
        Bytes repetitive;
        Bytes shortPeriod;
        for (int i = 0; i < 5000; ++i) {
            // The divisors equal the literals' lengths without their terminators: i = 9 wraps to
            // the first 'a', and no zero byte gets in.
            repetitive.push_back(static_cast<uint8_t>("abcabcabd"[i % 9]));
            shortPeriod.push_back(static_cast<uint8_t>("xyz"[i % 3]));
        }
        return std::vector<CorpusEntry> {
            { "empty", {} },
            { "one byte", { 0x5A } },
            { "text", TextBytes(20000, 1) },
            { "random", RandomBytes(20000, 2) },
            { "repetitive", repetitive },
            { "1 MB model-like", ModelLikeBytes(1 << 20, 3) },
            // Every match at distance 3: the window is below 4, so the
            // distance alphabets shrink to the window.
            { "period 3", shortPeriod },
        };
    }();
    return corpus;
}
