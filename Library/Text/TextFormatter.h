// Puts numbers and names into a text that comes from the text table or a
// data file. Such a text is never handed to printf: a translator may write
// any "%" into it, and printf would read arguments that were never given.
//
// Each value fills the first specifier of its own kind that is still open,
// reading from the left: a number the first open "%d", a text the first
// open "%s", a real number the first open "%f" or "%.<digit>f" (with that
// many decimals, six for "%f", and always a "." for the point). So "%s, week %d" and "week %d (%s)" both take the weekday and
// the week in whatever order the translation puts them. Every other "%"
// ("%%", "%i", "%n", a "%" at the end) is copied as it stands ("%%d" is a
// "%%" and a "d"), a specifier
// left without a value stays as it is, a value left without a specifier is
// dropped, and what a value brings is never read again: a name holding
// "%d" stays a name.
//
// Format into an existing String reuses its storage, so a text refreshed
// every frame does not allocate once it has reached its length. Any thread;
// nothing is kept between calls.
#pragma once

#include "Library/Core/Base/String.h"

#include <initializer_list>

class TextFormatter
{
public:
    enum Kind
    {
        Number = 0,
        Text = 1,
        Real = 2,
    };
    // One value to put in: a number for "%d", a text for "%s" or a real
    // number for "%f".
    class Value
    {
    public:
        Value(int number)
            : number(number)
        {
        }
        Value(double real)
            : real(real)
            , kind(Real)
        {
        }
        Value(const char* text)
            : text(text != nullptr ? text : "")
            , kind(Text)
        {
        }
        Value(const String& text)
            : text(text.CStr())
            , kind(Text)
        {
        }

        Kind GetKind() const { return kind; }
        bool IsText() const { return kind == Text; }
        int GetNumber() const { return number; }
        double GetReal() const { return real; }
        const char* GetText() const { return text; }

    private:
        int number = 0;
        double real = 0.0;
        const char* text = nullptr;
        Kind kind = Number;
    };

    static void Format(String& out, const char* text, std::initializer_list<Value> values);
    static String Format(const char* text, std::initializer_list<Value> values);

private:
    // Format for an out that neither the text nor a value lies in.
    static void FormatInto(String& out, const char* text, std::initializer_list<Value> values);
};
