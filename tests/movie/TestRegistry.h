#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Several Qt Test classes in the one executable of this area.
namespace movietest {

using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory> &registry();

template <typename T> struct Register
{
    Register()
    {
        registry().push_back([] { return std::make_unique<T>(); });
    }
};

} // namespace movietest

#define MOVIE_TEST(Class) static movietest::Register<Class> registerTest##Class;
