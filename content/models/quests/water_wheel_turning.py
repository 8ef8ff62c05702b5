"""The wheel turning again, water splashing off its paddles."""

import wheel_props

wheel_props.turning()
