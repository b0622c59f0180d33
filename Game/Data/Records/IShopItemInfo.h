// IShopItemInfo: one article of a shop as the shop screens show it: its
// price, name and the range of values (both ends included) in which it is
// on offer. The classes below it say how their settings read and write it.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

class IShopItemInfo : public Object
{
public:
    void Serialize(Serializer& serializer, const char* name) override = 0;

    int GetPrice() const { return Price; }
    void SetPrice(int price) { Price = price; }
    const String& GetItemName() const { return Name; }
    void SetItemName(const String& name) { Name = name; }
    int GetAvailableFrom() const { return AvailableFrom; }
    void SetAvailableFrom(int value) { AvailableFrom = value; }
    int GetAvailableUntil() const { return AvailableUntil; }
    void SetAvailableUntil(int value) { AvailableUntil = value; }
    bool IsAvailable(int value) const { return AvailableFrom <= value && value <= AvailableUntil; }

protected:
    int Price = 0;
    String Name;
    int AvailableFrom = 0;
    int AvailableUntil = 0;
};
