/*
 * Formats a Vector2 as text through String::FromFormat.
 */
#include "Library/Core/Math/Vector2.h"

#include "Library/Core/Base/String.h"

String Vector2::ToString() const
{
    return String::FromFormat("(%f,%f)", x, y);
}
