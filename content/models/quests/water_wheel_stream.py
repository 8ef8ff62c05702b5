"""Water running along the old channel towards the meadow."""

import wheel_props

wheel_props.channel_stream()
