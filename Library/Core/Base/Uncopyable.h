// Base of classes whose instances own something that must not be duplicated
// (a heap's buffer, a device resource, a model of the model library).
#pragma once

class Uncopyable
{
public:
    Uncopyable() = default;
    virtual ~Uncopyable() = default;
    Uncopyable(const Uncopyable&) = delete;
    Uncopyable& operator=(const Uncopyable&) = delete;
};
