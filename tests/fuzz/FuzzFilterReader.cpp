// libFuzzer target: filter design files as they arrive in packages and in
// the user's settings folder. Any bytes must read into a design (or none)
// that keeps the design invariants and the reading limits, and whatever was
// read must write back and read again to the same design.
#include "content/FilterDesign.h"
#include "content/UntrustedText.h"

#include <cstdint>
#include <cstdlib>

namespace
{
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkInvariants(const FilterDesign& design)
{
    check(design.groups.size() <= FilterDesign::maxGroups);
    check(design.getAllTags().size() <= FilterDesign::maxTags);
    for (int i = 0; i < design.groups.size(); ++i)
    {
        const auto& group = design.groups.getReference(i);
        check(group.name.length() <= FilterDesign::maxNameLength);
        check(design.indexOfGroup(group.name) == i);
        check(group.name.isNotEmpty() || i == design.groups.size() - 1);
        for (const auto& tag : group.tags)
            for (int j = 0; j < design.groups.size(); ++j)
                check(design.groups.getReference(j).tags.indexOf(tag) < 0 || j == i);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto design = FilterDesign::fromText(UntrustedText::fromBytes(data, size));
    checkInvariants(design);

    const auto again = FilterDesign::fromText(design.toXml()->toString());
    check(again == design);
    return 0;
}
