// A call of one member function on one object, kept as a value.
//
// Delegate<R, Args...> is built from an object and one of its member
// functions taking Args and returning R; it can be copied (the copy calls the
// same target), compared (equal when object and function are the same) and
// called. Moving hands the target over without copying it, so a delegate
// that is running stays valid while the list holding it grows. Calling an
// empty delegate does nothing and answers R's default value.
#pragma once

#include <typeinfo>
#include <utility>

template <class R, class... Args> class Delegate
{
public:
    class BaseDelegate
    {
    public:
        virtual ~BaseDelegate() = default;
        virtual R Invoke(Args... arguments) = 0;
        virtual BaseDelegate* Clone() const = 0;
        virtual bool Equals(const BaseDelegate* other) const = 0;
    };

    template <class C> class MemberDelegate : public BaseDelegate
    {
    public:
        using Function = R (C::*)(Args...);

        MemberDelegate(C* object, Function function)
            : object(object)
            , function(function)
        {
        }
        R Invoke(Args... arguments) override { return (object->*function)(std::forward<Args>(arguments)...); }
        BaseDelegate* Clone() const override { return new MemberDelegate(object, function); }
        bool Equals(const BaseDelegate* other) const override
        {
            const MemberDelegate* same = dynamic_cast<const MemberDelegate*>(other);
            return same != nullptr && same->object == object && same->function == function;
        }

    private:
        C* object;
        Function function;
    };

    Delegate() = default;
    template <class C>
    Delegate(C* object, R (C::*function)(Args...))
        : target(new MemberDelegate<C>(object, function))
    {
    }
    Delegate(const Delegate& other)
        : target(other.target != nullptr ? other.target->Clone() : nullptr)
    {
    }
    Delegate(Delegate&& other) noexcept
        : target(std::exchange(other.target, nullptr))
    {
    }
    Delegate& operator=(Delegate other) noexcept
    {
        std::swap(target, other.target);
        return *this;
    }
    virtual ~Delegate() { delete target; }

    R operator()(Args... arguments) const
    {
        if (target == nullptr)
            return R();
        return target->Invoke(std::forward<Args>(arguments)...);
    }

    bool operator==(const Delegate& other) const
    {
        if (target == nullptr || other.target == nullptr)
            return target == other.target;
        return target->Equals(other.target);
    }

    bool IsEmpty() const { return target == nullptr; }

private:
    BaseDelegate* target = nullptr;
};
