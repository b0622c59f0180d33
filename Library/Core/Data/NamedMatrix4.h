// A named matrix as a settings object: writes and reads a Matrix4 that
// someone else owns, under a group "Matrix4" that carries the object's name
// twice, as the group's object name (the name asked for while the object
// has none) and as the string entry "Name", which reading takes back as the
// object's name.
//
// The matrix must outlive this object. Main thread only, like every
// Serializer.
#pragma once

#include "Library/Core/Base/Object.h"

class Matrix4;

class NamedMatrix4 : public Object
{
public:
    explicit NamedMatrix4(Matrix4& matrix)
        : matrix(matrix)
    {
    }

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Matrix4"; }

    Matrix4& GetMatrix() { return matrix; }

private:
    Matrix4& matrix;
};
