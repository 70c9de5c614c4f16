#pragma once

// The reactive library: include this header for Observable<T>, the subjects, the operators
// and the frame-driven timers.

#include "rx/BehaviorSubject.h"
#include "rx/CompositeDisposable.h"
#include "rx/ConnectableObservable.h"
#include "rx/Disposable.h"
#include "rx/FrameScheduler.h"
#include "rx/IObservable.h"
#include "rx/IObserver.h"
#include "rx/ReplaySubject.h"
#include "rx/SerialDisposable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "rx/detail/ObservableClass.h"
#include "rx/operators/Combine.h"
#include "rx/operators/Creation.h"
#include "rx/operators/Sequence.h"
#include "rx/operators/Slice.h"
#include "rx/operators/Time.h"
#include "rx/operators/Transform.h"
