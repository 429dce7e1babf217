#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <type_traits>

namespace schema_fixtures
{
/** A fixture of tests/data as a value tree; empty (and a test failure) when the
    file cannot be read. */
inline juce::ValueTree load (const char* name)
{
    const auto file = juce::File (OVRA_TEST_DATA_DIR).getChildFile (name);
    auto element = juce::parseXML (file);
    EXPECT_NE (element, nullptr) << "cannot read " << name;
    return element != nullptr ? juce::ValueTree::fromXml (*element) : juce::ValueTree {};
}

/** The n-th node of the type (0 the first), depth first in pre-order. */
inline juce::ValueTree find (const juce::ValueTree& node, const juce::Identifier& type, int& n)
{
    if (node.getType() == type && n-- == 0)
        return node;

    for (const auto& child : node)
        if (auto found = find (child, type, n); found.isValid())
            return found;

    return {};
}

inline juce::ValueTree find (const juce::ValueTree& root, const char* type, int index = 0)
{
    return find (root, juce::Identifier (type), index);
}

/** A change made to a copy of a fixture, and whether the changed tree must pass. */
struct Mutation
{
    const char* what;
    std::function<void (juce::ValueTree& root)> apply;
    bool staysValid;
};

inline std::function<void (juce::ValueTree&)> setProperty (const char* type, const char* name, juce::var value, int index = 0)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = find (root, type, index);
        ASSERT_TRUE (node.isValid()) << type;
        node.setProperty (name, value, nullptr);
    };
}

inline std::function<void (juce::ValueTree&)> removeProperty (const char* type, const char* name, int index = 0)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = find (root, type, index);
        ASSERT_TRUE (node.hasProperty (name)) << type << "." << name;
        node.removeProperty (name, nullptr);
    };
}

inline std::function<void (juce::ValueTree&)> removeNode (const char* type, int index = 0)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = find (root, type, index);
        ASSERT_TRUE (node.isValid()) << type;
        node.getParent().removeChild (node, nullptr);
    };
}

inline std::function<void (juce::ValueTree&)> removeChildrenOf (const char* type, int index = 0)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = find (root, type, index);
        ASSERT_TRUE (node.isValid()) << type;
        node.removeAllChildren (nullptr);
    };
}

inline std::function<void (juce::ValueTree&)> renameNode (const char* type, const char* newType, int index = 0)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = find (root, type, index);
        ASSERT_TRUE (node.isValid()) << type;
        juce::ValueTree renamed { juce::Identifier (newType) };
        renamed.copyPropertiesAndChildrenFrom (node, nullptr);
        auto parent = node.getParent();
        const auto position = parent.indexOf (node);
        parent.removeChild (position, nullptr);
        parent.addChild (renamed, position, nullptr);
    };
}

/** Adds a child to the n-th node of the type: a copy of the first node of
    childType found anywhere in the tree, or a bare node of that type. */
inline std::function<void (juce::ValueTree&)> addChild (const char* type, const char* childType, int index = 0)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = find (root, type, index);
        ASSERT_TRUE (node.isValid()) << type;
        auto existing = find (root, childType);
        node.appendChild (existing.isValid() ? existing.createCopy() : juce::ValueTree { juce::Identifier (childType) }, nullptr);
    };
}

/** Applies each mutation to a fresh copy of the tree and checks the verdict of
    the validator against the mutation's expectation. */
template <typename Validator>
void expectVerdicts (const juce::ValueTree& valid, const std::vector<Mutation>& mutations, Validator&& validate)
{
    ASSERT_TRUE (valid.isValid());
    ASSERT_TRUE (validate (valid)) << "the unchanged fixture must pass";

    for (const auto& mutation : mutations)
    {
        auto copy = valid.createCopy();
        mutation.apply (copy);
        EXPECT_EQ (validate (copy), mutation.staysValid) << mutation.what;
    }
}

/** The class at a position of a type list. */
template <std::size_t index, typename List>
struct TypeAt;

template <std::size_t index, template <typename...> class ListTemplate, typename First, typename... Rest>
struct TypeAt<index, ListTemplate<First, Rest...>> : TypeAt<index - 1, ListTemplate<Rest...>>
{
};

template <template <typename...> class ListTemplate, typename First, typename... Rest>
struct TypeAt<0, ListTemplate<First, Rest...>>
{
    using type = First;
};
} // namespace schema_fixtures
