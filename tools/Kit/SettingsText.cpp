/*
 * Collects settings blocks in one string: each object is serialized into a buffer of its own and
 * appended after its opening line, in call order.
 */
#include "tools/Kit/SettingsText.h"

#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/TextBufferFile.h"

namespace Kit {

void SettingsText::Add(const char* name, Object& object, bool dynamic)
{
    TextBufferFile buffer;
    AsciiSerializer writer(buffer);
    writer.SerializeObject(name, object);
    text += dynamic ? "DYNAMIC OBJECT START\n" : "OBJECT START\n";
    text += buffer.Text();
}

} // namespace Kit
