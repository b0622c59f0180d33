// The reference-counted base of textures and vertex streams: born with one
// reference, destroyed through its virtual destructor by the Release that
// takes the last one.
#pragma once

class ReferencedObject
{
public:
    ReferencedObject() = default;
    virtual ~ReferencedObject() = default;
    ReferencedObject(const ReferencedObject&) = delete;
    ReferencedObject& operator=(const ReferencedObject&) = delete;

    void AddRef() { ++referenceCount; }
    void Release()
    {
        if (--referenceCount == 0) {
            delete this;
        }
    }
    int GetReferenceCount() const { return referenceCount; }

private:
    int referenceCount = 1;
};
